#!/usr/bin/env bash
# Style checks that no test runs: every C++ file must be formatted as .clang-format says (fails on
# drift; `clang-format -i FILE` mends it), and clang-tidy's bugprone, modernize and readability
# findings for the game, the engine and the front ends are reported (they do not fail the run).
# Usage: scripts/lint.sh [BUILD_DIR], where BUILD_DIR holds compile_commands.json (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "clang-format: ${#files[@]} files formatted"

# clang-tidy takes a few minutes of every core; on a small machine it is left to the developer.
if [ -f "$build/compile_commands.json" ] && { [ "$(nproc)" -ge 8 ] || [ -n "${HC_TIDY:-}" ]; }; then
  log="$build/clang-tidy.log"
  # The runner always colours its output; the log keeps plain text.
  { run-clang-tidy -quiet -p "$build" -j "$(nproc)" "^$(pwd)/(game|platform|app)/" 2>&1 || true; } |
    sed 's/\x1b\[[0-9;]*m//g' >"$log"
  echo "clang-tidy: $(grep -c 'warning:' "$log" || true) findings, listed in $log"
  grep 'warning:' "$log" | sed 's/.*\[\(.*\)\]$/\1/' | sort | uniq -c | sort -rn | head -n 15 || true
else
  echo "clang-tidy: skipped (needs $build/compile_commands.json and 8 cores, or HC_TIDY=1)"
fi
