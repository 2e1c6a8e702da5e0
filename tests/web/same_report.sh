#!/usr/bin/env bash
# Runs DECK through the workbench page and compares the report it gives with
# EXPECTED (the command line's report, checked by the deck tests) byte for
# byte.  The page's clock is the deck tests' one: 1215000000 s in UTC.
#   same_report.sh DECK EXPECTED OUT
set -euo pipefail
deck=$1 expected=$2 out=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$(dirname "$out")"
rm -f "$out"
# A deck run with --code NAME (its .args) is run with the page's code selector.
code=()
args=${deck%.dat}.args
if [ -f "$args" ] && grep -q -- '--code' "$args"; then
  code=(--code "$(tr ' =' '\n\n' < "$args" | sed -n '/^--code$/{n;p;q}')")
fi
TZ=UTC "$root/scripts/web-report" --epoch 1215000000 "${code[@]}" "$deck" "$out"
if ! cmp "$expected" "$out"; then
  # the first lines that differ, with CR and FF shown
  diff <(sed -n l "$expected") <(sed -n l "$out") | head -20
  exit 1
fi
