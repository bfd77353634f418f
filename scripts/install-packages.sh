#!/usr/bin/env bash
# Installs what is missing of the given groups of packages.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

wanted=$(awk -v groups=" $* " '/^\[/ { on = index(groups, " " substr($0, 2, length($0) - 2) " "); next }
                               on && !/^#/' packages.txt | xargs)

if ! grep -qs '^VERSION_CODENAME=bookworm' /etc/os-release; then
    [ -n "${CORVANE_HAVE_PACKAGES:-}" ] && exit 0
    echo "This is not Debian 12. Install your system's equivalents of these, then set CORVANE_HAVE_PACKAGES=1:" >&2
    echo "$wanted" | fold -s >&2
    exit 1
fi

missing=()
for package in $wanted; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
