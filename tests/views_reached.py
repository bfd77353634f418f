#!/usr/bin/env python3
"""Fails on a view that no playthrough brings to the front by play alone.

views_reached.py VIEWS-FOLDER REACHED-FOLDER SCRIPT...: each playthrough's driver wrote REACHED-FOLDER/<script>.txt,
a line per view that came to the front, marked "played" or "assisted" (after a command opened a view or queued a
screen). Only the listed scripts count, so a file left by a removed script does not.
"""
import pathlib
import sys

views_folder, reached_folder, scripts = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3:]
views = {path.stem for path in views_folder.glob("*.yaml")}
played, assisted, missing_reports = set(), set(), []
for script in scripts:
    report = reached_folder / (pathlib.Path(script).stem + ".txt")
    if not report.exists():
        missing_reports.append(report.name)
        continue
    for line in report.read_text().splitlines():
        name, _, how = line.partition("\t")
        (played if how == "played" else assisted).add(pathlib.PurePosixPath(name).name)

unreached = sorted(views - played)
for view in unreached:
    how = "only after a driver command opened it" if view in assisted else "never"
    print(f"{view}: reached {how}")
if missing_reports:
    print("no report from: " + ", ".join(missing_reports))
print(f"{len(views) - len(unreached)} of {len(views)} views reached by play")
sys.exit(1 if unreached or missing_reports else 0)
