#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j"$(nproc)"
# The game finds its pictures, sounds and levels one folder up from where it
# runs; saves/ and logs/ are made here.
mkdir -p play
cd play
exec ../build/zemtar "$@"
