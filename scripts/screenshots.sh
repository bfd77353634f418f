#!/usr/bin/env bash
# Plays every playthrough at three screen shapes and keeps its screenshots: screenshots.sh CORVANE-DRIVE FOLDER
set -euo pipefail
root=$(dirname "$0")/..
for size in 540x960 720x960 432x960; do
    mkdir -p "$2/$size"
    for script in "$root"/tests/playthroughs/*.drive; do
        SCREENSHOTS="$2/$size" "$root/scripts/play.sh" "$1" "$script" --size $size >/dev/null
    done
done
echo "The pictures are in $2."
