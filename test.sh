#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZEMTAR_SANITIZE=ON -DZEMTAR_TESTS=ON -DZEMTAR_BENCHMARKS=ON > /dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)"
