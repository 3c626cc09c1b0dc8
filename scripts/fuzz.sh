#!/usr/bin/env bash
# Fuzzes the INI reader and writer with libFuzzer: fuzz.sh [SECONDS]
# Starts from the kept inputs in tests/fuzz/corpus; what it finds new stays in
# build-fuzz/corpus, and an input that fails is written to build-fuzz/ and
# belongs in the kept corpus once mended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
out="$root/build-fuzz"
command -v clang++ >/dev/null || "$root/scripts/ensure-packages.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMLAN_FUZZ=ON -DZEMLAN_WERROR=ON \
  -DZEMLAN_BUILD_TESTS=OFF >/dev/null
cmake --build "$out" -j"$(nproc)" --target ini_fuzz
mkdir -p "$out/corpus"
"$out/tests/fuzz/ini_fuzz" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$out/" -print_final_stats=1 \
  "$out/corpus" "$root/tests/fuzz/corpus"
