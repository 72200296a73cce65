#!/usr/bin/env bash
# Builds the installable Debian package in build/package and prints its path.
#   scripts/package.sh            then: sudo apt install ./build/package/sidestunt_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DSIDESTUNT_TESTS=OFF >/dev/null
cmake --build build/package -j "${JOBS:-3}" --target sidestunt
(cd build/package && cpack -G DEB >/dev/null)
ls "$PWD"/build/package/sidestunt_*.deb
