#!/usr/bin/env bash
# Builds the locator engine and the INI core for 64-bit Windows with MinGW-w64
# and runs their tests under Wine, headless: test-windows.sh [BUILD_DIR].
# Installs what is missing (scripts/packages-windows.txt) first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-windows}
"$root/scripts/ensure-packages.sh" "$root/scripts/packages-windows.txt"

toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)

# Wine keeps its own Windows in a prefix of this build, without a display;
# the first start makes it (a few seconds).
export WINEPREFIX=$build/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no offer to install .NET or Gecko
export DISPLAY=
mkdir -p "$build"
wineboot --init
wineserver --wait

echo "== GoogleTest from Debian's source, built by the cross compiler =="
googletest=$build/googletest
if [[ ! -f $googletest/installed/lib/cmake/GTest/GTestConfig.cmake ]]; then
  cmake -S /usr/src/googletest -B "$googletest/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$googletest/installed" >/dev/null
  cmake --build "$googletest/build" -j"$jobs" >/dev/null
  cmake --install "$googletest/build" >/dev/null
fi

echo "== the engine and the INI core for Windows =="
(cd "$root" && cmake --preset windows-core-cross -B "$build/core" \
  -DGTest_DIR="$googletest/installed/lib/cmake/GTest" -DZEMLAN_WERROR=ON >/dev/null)
cmake --build "$build/core" -j"$jobs"

echo "== their tests under $(wine --version) =="
(cd "$build/core" && ctest --output-on-failure --no-tests=error -j"$jobs")
