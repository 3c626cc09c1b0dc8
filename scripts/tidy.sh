#!/usr/bin/env bash
# Runs clang-tidy with the project's checks over the program's sources.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build" >/dev/null
cd "$root"
find src -name '*.cpp' -print0 | xargs -0 clang-tidy -p build --quiet
