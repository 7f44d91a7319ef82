#!/usr/bin/env bash
# Twenty casual players over two days, played with 1 and with 4 worker processes, and as two shards
# put together by --summarize: the rows must be the same bytes every time. The plots of one run
# must be PNG images of 1200 x 800 pixels.
set -euo pipefail
sim="$1"
assets="$2"
out="$3"
rm -rf "$out"
mkdir -p "$out"
run() { "$sim" --assets "$assets" --players 20 --days 2 --policy casual --seed 11 --quiet "$@"; }

run --workers 1 --out "$out/one"
run --workers 4 --out "$out/four" --no-plots
run --workers 2 --shard 0/2 --out "$out/shard0" --no-plots
run --workers 3 --shard 1/2 --out "$out/shard1" --no-plots
"$sim" --assets "$assets" --summarize "$out/shard0" "$out/shard1" --out "$out/joined" --no-plots

for f in days.csv players.csv summary.txt; do
  cmp "$out/one/$f" "$out/four/$f"
  cmp "$out/one/$f" "$out/joined/$f"
done
rows=$(($(wc -l < "$out/one/days.csv") - 1))
[ "$rows" -eq 40 ] || { echo "expected 40 rows, found $rows"; exit 1; }

python=/usr/bin/python3
[ -x "$python" ] || python=python3
for png in bands cash_mark_dives ads_per_hour; do
  "$python" - "$out/one/$png.png" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR", sys.argv[1] + ": not a PNG image"
size = struct.unpack(">II", data[16:24])
assert size == (1200, 800), "%s: %dx%d, not 1200x800" % ((sys.argv[1],) + size)
PY
done
echo "same rows with 1 and 4 workers and from two shards; plots are 1200x800 PNG images"
