#!/usr/bin/env bash
# Runs clang-tidy with the project's checks over the program's sources and
# fails on any warning: tidy.sh [BUILD_DIR] (a configured build, by default
# build-test, whose compile commands it reads).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-test}
[[ -f "$build/compile_commands.json" ]] || "$root/scripts/build.sh" "$build" >/dev/null
cd "$root"
find src -name '*.cpp' -print0 | xargs -0 -P"$(nproc)" -n4 clang-tidy -p "$build" --quiet --warnings-as-errors='*'
echo "clang-tidy: clean"
