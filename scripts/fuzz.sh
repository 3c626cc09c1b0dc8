#!/usr/bin/env bash
# Fuzzes the INI reader and writer with libFuzzer: fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
command -v clang++ >/dev/null || { sudo=(); [[ $(id -u) -eq 0 ]] || sudo=(sudo); "${sudo[@]}" apt-get install -y clang; }
out="$root/build-fuzz"
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root/src/settings" \
  "$root/src/settings/ini_file.cpp" "$root/tests/fuzz/ini_fuzz.cpp" -o "$out/ini_fuzz"
printf 'JO70GQ\n[Main]\ntop=10\n[Locator]\nLoc1=x\nLoc2=JO70PO\n' >"$out/corpus/seed"
"$out/ini_fuzz" -max_total_time="$seconds" -max_len=4096 "$out/corpus"
