#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer) in build/fuzz
# and runs each one briefly on its seed corpus. Every seed file first runs alone in a fresh process
# (one long process can hide a fault that a fresh one shows). New inputs go to a scratch folder, so
# the committed corpus stays as it is; a crash leaves its input in build/fuzz/artifacts/ and fails
# the script. A longer campaign before a release: scripts/fuzz-campaign.sh.
#
#   scripts/fuzz-smoke.sh            about 20 seconds of fuzzing in all
#   FUZZ_SECONDS=60 scripts/fuzz-smoke.sh
set -euo pipefail
cd "$(dirname "$0")/.."

targets=()
for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
total="${FUZZ_SECONDS:-$(( 7 * ${#targets[@]} ))}"
per_target=$(( total / ${#targets[@]} ))
(( per_target > 0 )) || per_target=1

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSIVANE_FUZZ=ON -DTESSIVANE_SANITIZE=ON -DTESSIVANE_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p build/fuzz/artifacts
# A few seed processes at a time: the corpora hold a few hundred files.
check_seed() {
  local target=$1 seed=$2 output
  if ! output=$("build/fuzz/fuzz/fuzz_${target}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build/fuzz/artifacts/${target}-" "$seed" 2>&1); then
    printf '%s\n' "$output" >&2
    echo "fuzz_${target}: seed $seed fails in a fresh process" >&2
    exit 255  # stops xargs
  fi
}
export -f check_seed
for target in "${targets[@]}"; do
  find "fuzz/corpus/${target}" -type f -print0 |
    xargs -0 -r -n 1 -P "${FUZZ_JOBS:-4}" bash -c 'check_seed "$0" "$1"' "$target" || exit 1
  echo "== fuzz_${target}: $(find "fuzz/corpus/${target}" -type f | wc -l) seed files pass one by one"
done

for target in "${targets[@]}"; do
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  echo "== fuzz_${target}: ${per_target}s"
  "build/fuzz/fuzz/fuzz_${target}" -max_total_time="${per_target}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build/fuzz/artifacts/${target}-" -print_final_stats=1 "$scratch" "fuzz/corpus/${target}"
  rm -rf "$scratch"
  trap - EXIT
done
