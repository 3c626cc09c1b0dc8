#!/usr/bin/env bash
# Fuzzes with libFuzzer for SECONDS in all (default 60): the first half the
# INI reader and writer, the second half the contest log readers and check:
# fuzz.sh [SECONDS]
# Each starts from its kept inputs in tests/fuzz/corpus and tests/fuzz/log_corpus;
# what it finds new stays in build-fuzz/corpus and build-fuzz/log_corpus, and an
# input that fails is written to build-fuzz/ and belongs in the kept corpus once mended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
out="$root/build-fuzz"
command -v clang++ >/dev/null || "$root/scripts/ensure-packages.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMLAN_FUZZ=ON -DZEMLAN_WERROR=ON \
  -DZEMLAN_BUILD_TESTS=OFF >/dev/null
cmake --build "$out" -j"$(nproc)" --target ini_fuzz log_fuzz
mkdir -p "$out/corpus" "$out/log_corpus"
"$out/tests/fuzz/ini_fuzz" -max_total_time=$((seconds / 2)) -max_len=4096 -artifact_prefix="$out/" \
  -print_final_stats=1 "$out/corpus" "$root/tests/fuzz/corpus"
"$out/tests/fuzz/log_fuzz" -max_total_time=$((seconds - seconds / 2)) -max_len=8192 -artifact_prefix="$out/log-" \
  -print_final_stats=1 "$out/log_corpus" "$root/tests/fuzz/log_corpus"
