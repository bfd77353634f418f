#!/usr/bin/env bash
# play.sh keeps a script's pictures in $SCREENSHOTS, and makes that folder when it is missing.
set -euo pipefail
drive=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 'wait 0.1\nscreenshot sheet.png\n' >"$scratch/sheet.drive"
SCREENSHOTS="$scratch/pictures/new" "$(dirname "$0")/../scripts/play.sh" "$drive" "$scratch/sheet.drive" \
    --scene ui/widgets/sample_sheet >/dev/null
test -s "$scratch/pictures/new/sheet.png"
