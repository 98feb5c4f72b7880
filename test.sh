#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test; then builds the fuzz
# targets with clang (build-fuzz/) and runs each for a short time on its
# corpus (ZEMTAR_FUZZ_SECONDS, 20 by default; 0 skips them).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZEMTAR_SANITIZE=ON -DZEMTAR_TESTS=ON -DZEMTAR_BENCHMARKS=ON > /dev/null
cmake --build build-test -j"$(nproc)"
(cd build-test && ctest --output-on-failure -j"$(nproc)")
fuzz_seconds=${ZEMTAR_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" -gt 0 ]; then
  ./scripts/fuzz.sh "$fuzz_seconds"
fi
