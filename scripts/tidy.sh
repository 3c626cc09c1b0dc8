#!/usr/bin/env bash
# Runs clang-tidy with the project's checks over the program's sources and
# fails on any warning: tidy.sh [BUILD_DIR] (a configured build, by default
# build-test, whose compile commands it reads).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-test}
[[ -f "$build/compile_commands.json" ]] || "$root/scripts/build.sh" "$build" >/dev/null
cd "$root"
# The program's sources that this build compiles (not those of another system).
python3 - "$build/compile_commands.json" "$root/src/" <<'PY' | xargs -0 -P"$(nproc)" -n4 clang-tidy -p "$build" --quiet --warnings-as-errors='*'
import json, sys
files = sorted({entry["file"] for entry in json.load(open(sys.argv[1])) if entry["file"].startswith(sys.argv[2])})
sys.stdout.write("\0".join(files))
PY
echo "clang-tidy: clean"
