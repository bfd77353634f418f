#!/usr/bin/env python3
"""Checks that includes follow the layers of docs/architecture.md, and that no new loop of game folders appears.

Two folders of the game (such as `meta/economy` and `ui/shop`) are in a loop when each reaches the other through
includes. The links that close such loops today are listed in scripts/include-loops.txt; a new one fails the check.
`--loops` prints the loops, and `--write-loops` writes the list again after a loop has been taken apart.
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "src"
LAYERS = {"platform": 0, "engine": 0, "foundation": 1, "serialization": 1, "debug": 3, "drive": 3, "main.cpp": 3}
GAME_LAYER = 2
RULES_OF_PLAY = {"meta", "runner", "profile", "content", "online"}
SYSTEM_LIBRARY = re.compile(r"SDL|GLES|EGL/|GL/|bt[A-Z]|Bullet|LinearMath|AL/|ft2build|freetype|curl/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)')
LOOPS = Path(__file__).resolve().parent / "include-loops.txt"
FOLDER_DEPTH = 2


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
    elif path.startswith("ui/framework/") and re.match(r"ui/(?!framework/)", included):
        return "the screen framework includes no concrete screen"
    return None


def folder(path):
    """The game folder of a file, two levels deep; None outside the game."""
    parts = path.split("/")[:-1]
    if not parts or layer(path) != GAME_LAYER:
        return None
    return "/".join(parts[:FOLDER_DEPTH])


def loops(links):
    """The groups of folders that reach each other, largest first (Tarjan's algorithm, without recursion)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    for root in sorted(links):
        if root in index:
            continue
        work = [(root, iter(sorted(links[root])))]
        index[root] = low[root] = len(index)
        stack.append(root)
        on_stack.add(root)
        while work:
            node, targets = work[-1]
            target = next(targets, None)
            if target is not None:
                if target not in index:
                    index[target] = low[target] = len(index)
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(links.get(target, ())))))
                elif target in on_stack:
                    low[node] = min(low[node], index[target])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.add(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(group)
    return sorted(groups, key=lambda group: (-len(group), sorted(group)))


def loop_links(links):
    """Each link from one folder to another of its loop, with a file that makes it."""
    found = {}
    for group in loops({source: set(targets) for source, targets in links.items()}):
        for source in group:
            for target, example in links[source].items():
                if target in group:
                    found[f"{source} -> {target}"] = example
    return found


def check_loops(links, argv):
    found = loop_links(links)
    if "--loops" in argv:
        for group in loops({source: set(targets) for source, targets in links.items()}):
            print(f"{len(group)} folders in a loop: {', '.join(sorted(group))}")
        for link, example in sorted(found.items()):
            print(f"  {link}  ({example})")
    if "--write-loops" in argv:
        LOOPS.write_text("".join(f"{link}\n" for link in sorted(found)))
        return 0
    known = {line.strip() for line in LOOPS.read_text().splitlines() if line.strip()} if LOOPS.exists() else set()
    faults = 0
    for link in sorted(set(found) - known):
        print(f"src/{found[link]}: {link}: closes a new loop of folders (see scripts/check-includes.py --loops)")
        faults += 1
    for link in sorted(known - set(found)):
        print(f"scripts/include-loops.txt: {link}: no longer in a loop; run scripts/check-includes.py --write-loops")
        faults += 1
    return faults


def main(argv):
    faults = 0
    links = defaultdict(dict)
    for file in sorted([*SOURCE.rglob("*.h"), *SOURCE.rglob("*.cpp")]):
        path = file.relative_to(SOURCE).as_posix()
        for number, line in enumerate(file.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            reason = match and fault(path, match[2], match[1] == "<")
            if reason:
                print(f"src/{path}:{number}: {match[2]}: {reason}")
                faults += 1
            source, target = folder(path), match and match[1] == '"' and folder(match[2])
            if source and target and source != target:
                links[source].setdefault(target, f"{path}:{number}")
    faults += check_loops(links, argv)
    return 1 if faults else 0


sys.exit(main(sys.argv[1:]))
