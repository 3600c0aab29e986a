#!/usr/bin/env bash
# A longer fuzzing campaign before a release: every libFuzzer target (or those named) for MINUTES
# minutes each, FUZZ_JOBS of them at a time, in the same build as scripts/fuzz-smoke.sh. Each target
# starts from a copy of its committed corpus. Every finding (crash, timeout, out of memory, leak) is
# minimised and reported with its stack in build/fuzz/campaign/report.txt; the script fails if there
# is any. FUZZ_MERGE=1 afterwards merges into fuzz/corpus only the inputs that add coverage.
#
#   scripts/fuzz-campaign.sh                       30 minutes per target, 3 at a time
#   scripts/fuzz-campaign.sh 10 delta_patch zip_extract
#   FUZZ_JOBS=6 FUZZ_MERGE=1 scripts/fuzz-campaign.sh 60
#   FUZZ_SECONDS=20 scripts/fuzz-campaign.sh         a trial of the script itself
set -euo pipefail
cd "$(dirname "$0")/.."

minutes="${1:-30}"
shift || true
seconds="${FUZZ_SECONDS:-$((minutes * 60))}"
jobs="${FUZZ_JOBS:-3}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
for target in "${targets[@]}"; do
  [ -f "fuzz/${target}.cpp" ] || { echo "fuzz-campaign: no target ${target} in fuzz/" >&2; exit 2; }
done

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSIVANE_FUZZ=ON -DTESSIVANE_SANITIZE=ON -DTESSIVANE_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

campaign=build/fuzz/campaign
rm -rf "$campaign"
mkdir -p "$campaign"
options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1)

run_one() {
  local target=$1 dir="$campaign/$1"
  mkdir -p "$dir/corpus" "$dir/findings"
  cp -r "fuzz/corpus/${target}/." "$dir/corpus/"
  # -fork keeps fuzzing past a finding, so one fault does not end the target's whole run.
  "build/fuzz/fuzz/fuzz_${target}" "${options[@]}" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
    -ignore_ooms=1 -max_total_time="$seconds" -artifact_prefix="$dir/findings/" "$dir/corpus" \
    >"$dir/log" 2>&1 || true
  echo "== fuzz_${target}: $(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$dir/log" | tail -1)"
}

echo "== ${#targets[@]} targets, ${seconds} seconds each, ${jobs} at a time; logs in ${campaign}/"
running=0
for target in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
  run_one "$target" &
  running=$((running + 1))
done
wait

report="$campaign/report.txt"
: >"$report"
findings=0
for target in "${targets[@]}"; do
  dir="$campaign/$target"
  for finding in "$dir"/findings/*; do
    [ -f "$finding" ] || continue
    case "$(basename "$finding")" in minimized-*) continue ;; esac
    findings=$((findings + 1))
    minimised="$dir/findings/minimized-$(basename "$finding")"
    "build/fuzz/fuzz/fuzz_${target}" "${options[@]}" -minimize_crash=1 -max_total_time=60 \
      -exact_artifact_path="$minimised" "$finding" >/dev/null 2>&1 || true
    [ -f "$minimised" ] || cp "$finding" "$minimised"
    {
      echo "=== fuzz_${target}: $(basename "$finding") ($(stat -c %s "$finding") bytes," \
        "minimised to $(stat -c %s "$minimised") in ${minimised})"
      "build/fuzz/fuzz/fuzz_${target}" "${options[@]}" "$minimised" 2>&1 |
        sed -n '/^==[0-9]*== \?ERROR\|runtime error/,/^SUMMARY/p' | head -60 || true
      echo
    } >>"$report"
  done
done

if [ "${FUZZ_MERGE:-0}" = 1 ]; then
  for target in "${targets[@]}"; do
    before=$(find "fuzz/corpus/${target}" -type f | wc -l)
    "build/fuzz/fuzz/fuzz_${target}" "${options[@]}" -merge=1 "fuzz/corpus/${target}" \
      "$campaign/${target}/corpus" >/dev/null 2>&1
    echo "== fuzz_${target}: corpus $before -> $(find "fuzz/corpus/${target}" -type f | wc -l) files," \
      "$(du -sk "fuzz/corpus/${target}" | cut -f1) KB"
  done
fi

if ((findings > 0)); then
  cat "$report"
  echo "fuzz-campaign: ${findings} findings; minimised inputs and stacks in ${report}" >&2
  exit 1
fi
echo "== no findings"
