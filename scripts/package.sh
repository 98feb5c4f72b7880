#!/usr/bin/env bash
# Makes the Debian package of the game, build/package/zemtar_<version>_<arch>.deb,
# from the release build in build/ (the one ./run.sh makes).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh package
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j"$(nproc)" --target game
cd build
cpack -G DEB
ls -1 "$PWD"/package/zemtar_*.deb
