#!/usr/bin/env bash
# Runs test-lab scenarios as a lab would, each on a fresh data folder, and checks their results files:
# testlab.sh CORVANE SCENARIO...
set -euo pipefail
game=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

for scenario in "${@:2}"; do
    timeout 600 xvfb-run --auto-servernum "$game" --data-dir "data$scenario" --size 360x640 \
        --testlab-action com.google.intent.action.TEST_LOOP --scenario "$scenario" --results "results$scenario.json" \
        >"log$scenario.txt" 2>&1 || { cat "log$scenario.txt"; exit 1; }
    python3 - "results$scenario.json" <<'CHECK'
import json, re, sys
results = json.load(open(sys.argv[1]))
assert set(results) == {"Name", "ClientVersion", "ClientBranch", "GameDataVersion", "InnerException", "LoadingStats"}
assert results["InnerException"] is None, results["InnerException"]
names = [entry["Name"] for entry in results["LoadingStats"]]
assert "event_main_menu_shown" in names, names
# What each scenario must have measured besides the boot, as patterns of entry names.
expected = {
    "RunOnce": [r"RunOnce_run_avg_fps"],
    "RunOnceInCity": [r"event_loaded_city_\w+", r"RunOnceInCity_run_avg_fps", r"event_hoverboard_triggered"],
    "TravelToCity": [r"event_loaded_city_\w+", r"travel_to_city_time_\w+"],
    "TryAllBoards": [r"board_\w+_run_avg_fps", r"event_tried_board_\w+", r"event_hoverboard_triggered"],
    "TryAllCharacters": [r"character_\w+_run_avg_fps", r"event_tried_character_\w+"],
    "WatchAds": [r"event_rewarded_video_\d+_watched", r"event_revived_with_video", r"WatchAds_run_avg_fps"],
}
for pattern in expected.get(results["Name"], []):
    assert any(re.fullmatch(pattern, name) for name in names), (pattern, names)
stamps = [entry["Timestamp"] for entry in results["LoadingStats"]]
assert stamps == sorted(stamps)
print(results["Name"], {entry["Name"]: entry["Value"] for entry in results["LoadingStats"] if "total" in entry["Name"] or "avg_fps" in entry["Name"]})
CHECK
done
