#!/usr/bin/env bash
# The program's elementary functions give the same bits natively and in
# WebAssembly: tests/web/elementary_bits.cpp built by the C++ compiler and
# by Emscripten (run under node) must print the same digests.
#   same_elementary_bits.sh WORKDIR
set -euo pipefail
work=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p "$work"
src=("$root/tests/web/elementary_bits.cpp" "$root/src/numeric/elementary.cpp")
c++ -std=c++20 -O2 -ffp-contract=off -I"$root/src" "${src[@]}" -o "$work/bits-native"
em++ -std=c++20 -O2 -ffp-contract=off -I"$root/src" "${src[@]}" \
  -s ENVIRONMENT=node -s SINGLE_FILE=1 -o "$work/bits-wasm.js"
"$work/bits-native" > "$work/native.txt"
node "$work/bits-wasm.js" > "$work/wasm.txt"
cat "$work/native.txt"
diff "$work/native.txt" "$work/wasm.txt" && echo "the same bits natively and in WebAssembly"
