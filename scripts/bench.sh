#!/usr/bin/env bash
# Builds and runs the benchmarks in release mode.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-packages.sh"
"$root/scripts/build.sh" "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DZEMLAN_BUILD_TESTS=OFF -DZEMLAN_BUILD_BENCH=ON
"$root/build-bench/bench/locator_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
