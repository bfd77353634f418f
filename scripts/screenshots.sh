#!/usr/bin/env bash
# Plays every playthrough that takes pictures at 9:16, 3:4 and 9:20, and keeps them: screenshots.sh CORVANE-DRIVE FOLDER
set -euo pipefail
root=$(dirname "$0")/..

play_all() {
    mkdir -p "$folder/$1"
    for script in $(grep -l '^screenshot ' "$root"/tests/playthroughs/*.drive); do
        SCREENSHOTS="$folder/$1" "$root/scripts/play.sh" "$drive" "$script" --size "$1" >/dev/null
    done
}

drive=$1
folder=$2
shapes=()
for size in 540x960 720x960 432x960; do
    play_all $size &
    shapes+=($!)
done
for shape in "${shapes[@]}"; do wait "$shape"; done
echo "The pictures are in $folder."
