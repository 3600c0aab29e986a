#!/usr/bin/env bash
# Builds the release player and the standalone sandbox, then runs the client's main job (the default
# run); extra arguments go to the player. The build shows its progress on standard error, a line each
# tenth of the way, and any compiler message in full.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "run.sh: $*" >&2; }
say "checking the build's packages"
scripts/setup.sh
say "configuring the release build"
cmake --preset release >/dev/null
say "building the player and the sandbox (a first build takes several minutes)"
cmake --build --preset release -j "$(nproc)" --target tessivane tessivane-sandbox 2>&1 |
  awk '
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      split(substr($0, 2, RLENGTH - 2), n, "/")
      tenth = int(n[1] * 10 / n[2])
      if (tenth > shown) { shown = tenth; printf "run.sh: built %d of %d steps\n", n[1], n[2]; fflush() }
      next
    }
    /^ninja: no work to do/ { print "run.sh: already built"; fflush(); next }
    { print; fflush() }
  ' >&2
say "running build/release/player/tessivane $*"
exec build/release/player/tessivane "$@"
