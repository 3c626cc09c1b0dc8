#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless:
# first the normal build, then the same suite built with the sanitizers, then
# the engine and the INI core built for Windows and tested under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-packages.sh"
"$root/scripts/ensure-packages.sh" "$root/scripts/packages-desktops.txt"
export QT_QPA_PLATFORM=offscreen

"$root/scripts/check-format.sh"

"$root/scripts/build.sh" "$root/build-test" -DZEMLAN_WERROR=ON
(cd "$root/build-test" && ctest --output-on-failure --no-tests=error -j"$(nproc)")
"$root/scripts/tidy.sh" "$root/build-test"

echo "== a minute of fuzzing the settings file and the contest log readers, from the kept inputs =="
"$root/scripts/fuzz.sh" 60

echo "== the same suite with AddressSanitizer and UndefinedBehaviorSanitizer =="
"$root/scripts/build.sh" "$root/build-asan" -DZEMLAN_SANITIZE=ON -DZEMLAN_WERROR=ON
(cd "$root/build-asan" && ctest --output-on-failure --no-tests=error -j"$(nproc)")

echo "== the engine and the INI core for Windows, tested under Wine =="
"$root/scripts/test-windows.sh"
