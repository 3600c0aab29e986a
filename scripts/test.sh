#!/usr/bin/env bash
# Builds and runs the whole test suite: the debug build, then the sanitizer build. Prints the build's
# progress and its errors, one line per test program and every failure in full.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
start=$SECONDS
for preset in debug asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" | scripts/build-progress.sh
  echo "== $preset tests ($((SECONDS - start)) s so far)"
  scripts/ctest-summary.py "$preset" -j "$jobs"
done
echo "== done in $((SECONDS - start)) s"
