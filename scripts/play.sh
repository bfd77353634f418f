#!/usr/bin/env bash
# Plays one script on a fresh data folder: play.sh CORVANE-DRIVE SCRIPT [OPTION...]
# Comment lines in the script say what it needs:
#   # after: first_launch.drive    that script is played on the folder first, as an earlier launch
#   # options: --seed 7 --offline  passed to corvane-drive
#   # on a second device           played on another data folder, which shares the stand-in server of the first
#   # on a third device            the same, on a third data folder
#   # restored from the first      the same, set up from the first's backup: its files come over, but not its own
#                                  device id, nor the stand-in server that the first keeps beside them
#   # copied from the first      the same, its data folder a copy of the first's whole folder, as a player moves to a
#                                  new computer: all of its files come over, the device id too, but not the server
#   # without: profile/a.json      before this launch, that file of the device's data folder is gone
#   # as an older build            before this launch, the device's record of the shared counts is as a build that
#                                  kept none left it
#   # put aside                    before this launch, the first's data folder, but the server, is copied aside
#   # put back                     before this launch, the first's data folder is the one put aside
#   # moved                        before this launch, the device's data folder is renamed, as a player moves it: it
#                                  stays there for the scripts that follow, with all of its files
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

# The devices' data folders, where they are now.
first=$scratch/data
second=$scratch/second
third=$scratch/third

restore() {
    local file
    mkdir -p "$second"
    find "$second" -mindepth 1 -maxdepth 1 ! -name device_id -exec rm -rf {} +
    for file in "$first"/* "$first"/.[!.]*; do
        [[ -e $file ]] || continue
        case $(basename "$file") in device_id | server) ;; *) cp -a "$file" "$second/" ;; esac
    done
}

# Every file of the data folder $1 but the stand-in server, into the folder $2, which holds nothing else then.
copy_folder() {
    local file
    find "$2" -mindepth 1 -maxdepth 1 ! -name server -exec rm -rf {} +
    for file in "$1"/* "$1"/.[!.]*; do
        [[ -e $file ]] || continue
        [[ $(basename "$file") == server ]] || cp -a "$file" "$2/"
    done
}

# The record of the shared counts in the data folder $1 as a build that kept none wrote it: its stamp of the last
# sync alone, and no part of it in the files of the models that hold counts.
as_older_build() {
    python3 - "$1/profile" <<'PYTHON'
import json, os, sys
folder = sys.argv[1]
def rewrite(name, change):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return
    with open(path) as file:
        stored = json.load(file)
    stored["data"] = json.dumps(change(json.loads(stored["data"])))
    with open(path, "w") as file:
        json.dump(stored, file)
rewrite("cloud_sync.json", lambda record: {"lastSync": record.get("lastSync", "")})
for name in ("wallet.json", "user_stats.json", "achievements.json", "season_hunt.json"):
    rewrite(name, lambda model: {key: value for key, value in model.items() if key != "ownTallies"})
PYTHON
}

play() {
    local earlier own
    for earlier in $(sed -n 's/^# after: *//p' "$1"); do play "$(dirname "$1")/$earlier"; done
    read -ra own <<<"$(sed -n 's/^# options: *//p' "$1")"
    local isSecond=false
    grep -q '^# on a second device' "$1" && isSecond=true
    if grep -q '^# restored from the first' "$1"; then restore; fi
    if grep -q '^# copied from the first' "$1"; then mkdir -p "$second" && copy_folder "$first" "$second"; fi
    if grep -q '^# moved' "$1"; then
        if $isSecond; then
            mv "$second" "$second-moved" && second=$second-moved
        else
            mv "$first" "$first-moved" && first=$first-moved
        fi
    fi
    local device=(--data-dir "$first")
    if $isSecond; then device=(--data-dir "$second" --server-dir "$first/server"); fi
    if grep -q '^# on a third device' "$1"; then device=(--data-dir "$third" --server-dir "$first/server"); fi
    # The folder is put aside or back first: a file that goes before this launch goes after its backup.
    if grep -q '^# put aside' "$1"; then mkdir -p "$scratch/aside" && copy_folder "$first" "$scratch/aside"; fi
    if grep -q '^# put back' "$1"; then copy_folder "$scratch/aside" "$first"; fi
    local folder=${device[1]} lost
    for lost in $(sed -n 's/^# without: *//p' "$1"); do rm -f "$folder/$lost"; done
    if grep -q '^# as an older build' "$1"; then as_older_build "$folder"; fi
    "$drive" "${device[@]}" "${own[@]}" "${options[@]}" "$1"
}
play "$script"
