#!/usr/bin/python3
"""Rebuilds the models, pictures and sounds in data/ by running each art/<folder>/build.py.

    art/build.py                  everything
    art/build.py cast boards      one folder; further words go to its script
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

ART = Path(__file__).resolve().parent


def needs_blender(folder):
    importing = re.compile(r"^(import|from) (kit|bpy)\b", re.MULTILINE)
    return any(importing.search(script.read_text()) for script in folder.rglob("*.py"))


def command_for(folder, arguments):
    script = folder / "build.py"
    if not needs_blender(folder):
        return [sys.executable, "-B", str(script), *arguments]
    prelude = f"import sys; sys.dont_write_bytecode = True; sys.path[:0] = {[str(ART), str(folder)]!r}"
    return ["blender", "--background", "--factory-startup", "--threads", "3", "--python-exit-code", "1",
            "--python-expr", prelude, "--python", str(script), "--", *arguments]


def environment_for(program):
    """Blender takes its Python library from the first Python on the path, which must be the one installed beside it."""
    location = shutil.which(program) or sys.exit(f"{program} is not installed")
    return {**os.environ, "PATH": f"{Path(location).parent}{os.pathsep}{os.environ['PATH']}"}


def run(folder, arguments):
    command = command_for(folder, arguments)
    with subprocess.Popen(command, stdout=subprocess.PIPE, text=True, env=environment_for(command[0])) as process:
        for line in process.stdout:
            if line.strip() and not line.startswith(("Fra:", "Saved:", " Time:", "Blender ")):
                print(line, end="", flush=True)
    if process.returncode != 0:
        sys.exit(f"art/{folder.name} failed")


def main(arguments):
    folders = {script.parent.name: script.parent for script in sorted(ART.glob("*/build.py"))}
    if arguments and arguments[0] not in folders:
        sys.exit(f"unknown folder {arguments[0]}; choose from {', '.join(folders)}")
    for name in arguments[:1] or folders:
        run(folders[name], arguments[1:])


if __name__ == "__main__":
    main(sys.argv[1:])
