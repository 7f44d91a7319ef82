#!/usr/bin/env bash
# A day of a casual player granted money mode by the variant check, and of a grinder who presses the
# hidden toggle through: each must open bottles, claim their cash, scratch cards and end the day
# with cash and tokens, all through the controls a person uses.
set -euo pipefail
sim="$1"
assets="$2"
out="$3"
rm -rf "$out"
mkdir -p "$out"
for policy in casual grinder; do
  "$sim" --assets "$assets" --players 1 --days 1 --policy "$policy" --seed 5 --workers 1 --quiet --no-plots \
    --out "$out/$policy"
  python3 - "$policy" "$out/$policy/days.csv" <<'PY'
import csv, sys
policy, path = sys.argv[1], sys.argv[2]
row = next(csv.DictReader(open(path)))
for column in ("cash", "tokens", "cards", "bottles", "cash_claims"):
    assert float(row[column]) > 0, "%s: %s is %s on day 1" % (policy, column, row[column])
print("%s: cash %s, tokens %s, %s cards, %s bottles, %s cash claims" % (
    policy, row["cash"], row["tokens"], row["cards"], row["bottles"], row["cash_claims"]))
PY
done
