#!/usr/bin/env python3
"""Checks that includes follow the layers of docs/architecture.md."""
import re
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "src"
LAYERS = {"platform": 0, "engine": 0, "foundation": 1, "serialization": 1, "debug": 3, "drive": 3, "main.cpp": 3}
GAME_LAYER = 2
RULES_OF_PLAY = {"meta", "runner", "profile", "content", "online"}
SYSTEM_LIBRARY = re.compile(r"SDL|GLES|EGL/|GL/|bt[A-Z]|Bullet|LinearMath|AL/|ft2build|freetype|curl/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)')


def layer(path):
    return LAYERS.get(path.split("/")[0], GAME_LAYER)


def fault(path, included, is_library):
    if is_library:
        if SYSTEM_LIBRARY.match(included) and layer(path) > 0:
            return "only platform and engine include system libraries"
        if path.endswith(".h") and included.startswith(("X11/", "nlohmann/json.hpp")):
            return "this library stays out of headers"
    elif layer(included) > layer(path):
        return "a layer never includes a later one"
    elif path.split("/")[0] in RULES_OF_PLAY and re.match(r"ui/(?!framework/)", included):
        return "rules of play include no concrete screen"
    return None


def main():
    faults = 0
    for file in sorted([*SOURCE.rglob("*.h"), *SOURCE.rglob("*.cpp")]):
        path = file.relative_to(SOURCE).as_posix()
        for number, line in enumerate(file.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            reason = match and fault(path, match[2], match[1] == "<")
            if reason:
                print(f"src/{path}:{number}: {match[2]}: {reason}")
                faults += 1
    return 1 if faults else 0


sys.exit(main())
