#!/usr/bin/env bash
# Measures the terrain profile on six SRTM tiles of 1 arc second that the
# benchmark makes (release build, no display needed): a profile of 300 km the
# first time and again, the memory it adds, the window's chart at 1000 px and
# its answer to the pointer.
# Usage: profile-bench.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-packages.sh"
"$root/scripts/build.sh" "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DZEMLAN_BUILD_TESTS=OFF -DZEMLAN_BUILD_BENCH=ON
"$root/build-bench/bench/profile_bench"
