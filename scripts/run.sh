#!/usr/bin/env bash
# Builds the release player and runs the client's main job; extra arguments go to the player.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tessivane >/dev/null
exec build/release/player/tessivane "$@"
