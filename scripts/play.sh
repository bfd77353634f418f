#!/usr/bin/env bash
# Plays one script on a fresh data folder: play.sh CORVANE-DRIVE SCRIPT [OPTION...]
# Comment lines in the script say what it needs:
#   # after: first_launch.drive    that script is played on the folder first, as an earlier launch
#   # options: --seed 7 --offline  passed to corvane-drive
#   # on a second device           played on another data folder, which shares the stand-in server of the first
#   # restored from the first      the same, set up from the first's backup: its files come over, but not its own
#                                  device id, nor the stand-in server that the first keeps beside them
#   # copied from the first      the same, its data folder a copy of the first's whole folder, as a player moves to a
#                                  new computer: all of its files come over, the device id too, but not the server
# Screenshots land in $SCREENSHOTS, which is made if missing, or are thrown away. With $VIEWS_REACHED set, that file
# lists the views that came to the front in all of them.
set -euo pipefail
drive=$(realpath "$1")
script=$(realpath "$2")
options=("${@:3}")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "${SCREENSHOTS:-$scratch}"
cd "${SCREENSHOTS:-$scratch}"
if [[ -n ${VIEWS_REACHED:-} ]]; then
    : >"$VIEWS_REACHED"
    options+=(--views-reached "$VIEWS_REACHED")
fi

restore() {
    local file
    mkdir -p "$scratch/second"
    find "$scratch/second" -mindepth 1 -maxdepth 1 ! -name device_id -exec rm -rf {} +
    for file in "$scratch/data"/* "$scratch/data"/.[!.]*; do
        [[ -e $file ]] || continue
        case $(basename "$file") in device_id | server) ;; *) cp -a "$file" "$scratch/second/" ;; esac
    done
}

copy() {
    local file
    rm -rf "$scratch/second"
    mkdir -p "$scratch/second"
    for file in "$scratch/data"/* "$scratch/data"/.[!.]*; do
        [[ -e $file ]] || continue
        [[ $(basename "$file") == server ]] || cp -a "$file" "$scratch/second/"
    done
}

play() {
    local earlier own
    for earlier in $(sed -n 's/^# after: *//p' "$1"); do play "$(dirname "$1")/$earlier"; done
    read -ra own <<<"$(sed -n 's/^# options: *//p' "$1")"
    local device=(--data-dir "$scratch/data")
    if grep -q '^# on a second device' "$1"; then device=(--data-dir "$scratch/second" --server-dir "$scratch/data/server"); fi
    if grep -q '^# restored from the first' "$1"; then restore; fi
    if grep -q '^# copied from the first' "$1"; then copy; fi
    "$drive" "${device[@]}" "${own[@]}" "${options[@]}" "$1"
}
play "$script"
