#!/usr/bin/env bash
# Style checks that no test runs: every C++ file must be formatted as .clang-format says (fails on
# drift; `clang-format -i FILE` mends it), and clang-tidy's bugprone, modernize and readability
# checks must find nothing in the game, the engine and the front ends (a deliberate exception carries
# `NOLINT(check): why` where it stands).
# Usage: scripts/lint.sh [BUILD_DIR], where BUILD_DIR holds compile_commands.json (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "clang-format: ${#files[@]} files formatted"

# clang-tidy takes a few minutes of every core; on a small machine it is left to the developer, but
# CI always runs it.
if [ -f "$build/compile_commands.json" ] && { [ "$(nproc)" -ge 8 ] || [ -n "${HC_TIDY:-}" ] || [ -n "${CI:-}" ]; }; then
  log="$build/clang-tidy.log"
  # The runner always colours its output; the log keeps plain text.
  { run-clang-tidy -quiet -p "$build" -j "$(nproc)" "^$(pwd)/(game|platform|app)/" 2>&1 || true; } |
    sed 's/\x1b\[[0-9;]*m//g' >"$log"
  findings="$(grep -cE '(warning|error):' "$log" || true)"
  if [ "$findings" -ne 0 ]; then
    grep -E -A3 '(warning|error):' "$log" || true
    echo "clang-tidy: $findings findings (listed above and in $log)"
    exit 1
  fi
  echo "clang-tidy: no findings"
elif [ -n "${CI:-}" ]; then
  echo "clang-tidy: needs $build/compile_commands.json in CI" >&2
  exit 1
else
  echo "clang-tidy: skipped (needs $build/compile_commands.json and 8 cores, or HC_TIDY=1)"
fi
