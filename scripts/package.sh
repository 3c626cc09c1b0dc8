#!/usr/bin/env bash
# Builds the Debian package: build-package/zemlan_VERSION_ARCH.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-packages.sh"
"$root/scripts/build.sh" "$root/build-package" -DCMAKE_BUILD_TYPE=Release -DZEMLAN_BUILD_TESTS=OFF
(cd "$root/build-package" && cpack)
