#!/usr/bin/env bash
# The drawings downloaded from the workbench page are the files the command
# line writes with --plot, byte for byte, and there are as many of them; the
# curves CSV is the --diagram file, byte for byte.
#   same_downloads.sh COLSTR DECK WORKDIR
set -euo pipefail
colstr=$1 deck=$2 work=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work/cli"
deck=$(cd "$(dirname "$deck")" && pwd)/$(basename "$deck")
(cd "$work" && TZ=UTC SOURCE_DATE_EPOCH=1215000000 "$colstr" --overwrite \
   --diagram cli/curves.csv --plot cli "$deck" cli.out) || true
TZ=UTC "$root/scripts/web-report" --epoch 1215000000 --downloads "$work/web" "$deck" "$work/web.out"
cmp "$work/cli.out" "$work/web.out"
diff <(ls "$work/cli") <(ls "$work/web")
for f in "$work"/cli/*.svg; do
  [ -e "$f" ] && cmp "$f" "$work/web/$(basename "$f")"
done
echo "$(ls "$work/cli" | grep -c '\.svg$' || true) drawings the same"
if [ -e "$work/cli/curves.csv" ]; then
  cmp "$work/cli/curves.csv" "$work/web/curves.csv"
  echo "curves: $(wc -l < "$work/cli/curves.csv") rows the same"
fi
