#!/usr/bin/env bash
# A run stopped by a signal to the main process alone (as a batch scheduler or `kill` sends it) ends
# soon after, keeping only whole players. Without the signal reaching the workers the run would
# play on for minutes and the test would time out.
set -euo pipefail
sim="$1"
assets="$2"
out="$3"
rm -rf "$out"
mkdir -p "$out"
"$sim" --assets "$assets" --players 2000 --days 2 --policy casual --seed 3 --workers 2 --quiet --no-plots \
  --out "$out/run" &
main=$!
sleep 4
kill -INT "$main"
status=0
wait "$main" || status=$?
rows=$(($(wc -l < "$out/run/days.csv") - 1))
[ $((rows % 2)) -eq 0 ] || { echo "$rows rows: a player was cut in the middle"; exit 1; }
echo "stopped with status $status and $((rows / 2)) whole players"
