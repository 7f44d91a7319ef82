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

if [ -f "$build/compile_commands.json" ]; then
  log="$build/clang-tidy.log"
  run-clang-tidy -quiet -p "$build" -j "$(nproc)" "^$(pwd)/(game|platform|app)/" >"$log" 2>&1 || true
  echo "clang-tidy: $(grep -c 'warning:' "$log" || true) findings, listed in $log"
  grep 'warning:' "$log" | sed 's/.*\[\(.*\)\]$/\1/' | sort | uniq -c | sort -rn | head -n 15 || true
fi
