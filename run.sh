#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it.
# Only the game is built (the program, its pictures, sounds and levels), not
# the tests or the tools: `cmake --build build` builds everything.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j"$(nproc)" --target game
# The game finds its pictures, sounds and levels one folder up from where it
# runs; saves/ and logs/ are made here.
mkdir -p play
cd play
exec ../build/zemtar "$@"
