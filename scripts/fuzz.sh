#!/usr/bin/env bash
# Runs one libFuzzer target for SECONDS seconds: scripts/fuzz.sh TARGET SECONDS [LIBFUZZER OPTION...]
# TARGET is scene_file, settings, cost_table or script_line. Builds the fuzz build (clang, coverage,
# address and undefined-behaviour sanitizers) in $HC_FUZZ_BUILD (default build-fuzz), seeds the
# target's corpus from assets/, config/ and tests/scenarios/, and keeps what it learns in
# $HC_FUZZ_BUILD/corpus/TARGET. A crash, leak or undefined behaviour leaves its input in
# $HC_FUZZ_BUILD/findings/TARGET/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh scene_file|settings|cost_table|script_line SECONDS [LIBFUZZER OPTION...]" >&2
  exit 2
fi
target="${1#fuzz_}"
seconds="$2"
shift 2
build="${HC_FUZZ_BUILD:-build-fuzz}"

case "$target" in
  scene_file) seeds=(assets/scenes assets/templates) ;;
  settings) seeds=(config) ;;
  cost_table) seeds=(assets/linecost.txt assets/hookcost.txt) ;;
  script_line) seeds=(tests/scenarios) ;;
  *)
    echo "scripts/fuzz.sh: unknown target '$target' (scene_file, settings, cost_table, script_line)" >&2
    exit 2
    ;;
esac

if ! command -v clang++ >/dev/null; then
  bash scripts/install-deps.sh
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHC_FUZZ=ON -DHC_WINDOW=OFF \
  -DHC_BENCH=OFF -DHC_TOOLS=OFF -DHC_WERROR="${HC_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target "fuzz_$target" >/dev/null

corpus="$build/corpus/$target"
seed="$build/seeds/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$seed" "$findings"
for s in "${seeds[@]}"; do
  if [ "$target" = script_line ]; then
    # One seed per scenario line: small inputs run many times faster than whole scenarios.
    find "$s" -name '*.scn' -exec cat {} + | grep -v '^[[:space:]]*$' | sort -u | split -l 1 -a 4 - "$seed/line-"
  elif [ -d "$s" ]; then
    find "$s" -type f -name '*.json' -exec cp {} "$seed/" \;
  else
    cp "$s" "$seed/"
  fi
done

ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$findings/" "$@" "$corpus" "$seed"
