#!/usr/bin/env bash
# Builds everything and runs every program headless through its screens: build/gallery/index.html.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
cmake --build "$root/build" --target gallery
