#!/usr/bin/env bash
# The page with the tied example, as a laptop screen shows it: the drawing
# area must hold a drawing, not a blank box.
#   screenshot_test.sh OUT.png
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$(dirname "$out")"
box=$(node "$root/web/screenshot.js" tied "$out")
echo "drawing area: $box"
/usr/bin/python3 "$root/tests/web/not_blank.py" "$out" "$box"
