#!/usr/bin/env bash
# Plays every playthrough that takes pictures at 9:16, 3:4 and 9:20, and keeps them; fails if any of them stops:
#   screenshots.sh CORVANE-DRIVE FOLDER [LANGUAGE]
# With a language such as de, pt-br or zh-hk, the game starts as on a device set to it, and the pictures go to
# FOLDER/LANGUAGE. The scripts name the English texts, which the driver finds in any language.
set -euo pipefail
root=$(dirname "$0")/..

# Fails when any playthrough stopped, after playing all the others.
play_all() {
    local stopped=0
    mkdir -p "$folder/$1"
    for script in $(grep -l '^screenshot ' "$root"/tests/playthroughs/*.drive); do
        if ! SCREENSHOTS="$folder/$1" "$root/scripts/play.sh" "$drive" "$script" --size "$1" "${locale[@]}" >/dev/null; then
            echo "$(basename "$script") stopped at $1; its later pictures are missing." >&2
            stopped=1
        fi
    done
    return $stopped
}

drive=$1
folder=$2
locale=()
if [ -n "${3:-}" ]; then
    folder=$folder/$3
    locale=(--locale "$3")
fi
shapes=()
for size in 540x960 720x960 432x960; do
    play_all $size &
    shapes+=($!)
done
complete=true
for shape in "${shapes[@]}"; do wait "$shape" || complete=false; done
echo "The pictures are in $folder."
$complete
