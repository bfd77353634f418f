#!/usr/bin/env bash
# Runs clang-format with the given options over all C++ sources.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests tools bench \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 -n 40 -P "$(nproc)" clang-format-19 "$@"
