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
TZ=UTC "$root/scripts/web-report" --epoch 1215000000 "$deck" "$out"
if ! cmp "$expected" "$out"; then
  # the first lines that differ, with CR and FF shown
  diff <(sed -n l "$expected") <(sed -n l "$out") | head -20
  exit 1
fi
