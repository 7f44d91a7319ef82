#!/usr/bin/env bash
# The simulator that scripts/sim.sh builds (clang, laid out by profile feedback) writes the same rows,
# byte for byte, as the plain build's: a compiler or a flag that changed one float would show here.
# Usage: tests/sim/fast_build.sh [PLAIN_BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
plain="${1:-build}/app/sim/hookcaster-sim"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

status=0
for run in casual:3:12 grinder:2:2 ad-averse:3:12; do
  IFS=: read -r policy players days <<<"$run"
  args=(--policy "$policy" --players "$players" --days "$days" --seed 5 --workers 2 --no-plots --quiet)
  "$plain" "${args[@]}" --out "$out/plain-$policy" >/dev/null
  scripts/sim.sh "${args[@]}" --out "$out/fast-$policy" >/dev/null 2>"$out/fast-$policy.log" ||
    { cat "$out/fast-$policy.log" >&2; exit 1; }
  for file in days.csv players.csv; do
    if ! cmp "$out/plain-$policy/$file" "$out/fast-$policy/$file"; then
      echo "fast_build: $policy's $file differs between the plain and the fast simulator" >&2
      status=1
    fi
  done
done
[ "$status" -eq 0 ] && echo "fast_build: the fast simulator writes the plain build's rows"
exit "$status"
