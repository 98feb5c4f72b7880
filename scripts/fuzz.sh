#!/usr/bin/env bash
# Builds the fuzz targets with clang (build-fuzz/) and runs each of them for
# a given time on its corpus, as many at a time as there are cores
# (ZEMTAR_FUZZ_JOBS sets another number; 1 runs them one after another).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (default: 20 s, every target)
#
# The committed seeds (fuzz/corpus/<target>/) are read, never written: what a
# run learns goes to build-fuzz/corpus/<target>/, each run's output to
# build-fuzz/logs/<target>.log, and a failing input to
# build-fuzz/artifacts/<target>-crash-*, -timeout-* or -oom-*. Replay one with
# build-fuzz/<target> <file>. The exit status is not 0 when a target failed.
#
# ZEMTAR_FUZZ_BUILD names another build folder; ZEMTAR_FUZZ_FLAGS adds
# libFuzzer flags (for example "-runs=1000000" or "-report_slow_units=1").
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
build=${ZEMTAR_FUZZ_BUILD:-build-fuzz}

launcher=()
if command -v ccache > /dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -DZEMTAR_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" > /dev/null
echo "fuzz: building the targets in $build"
cmake --build "$build" -j"$(nproc)" > "$build/build.log" 2>&1 || { tail -30 "$build/build.log"; exit 1; }

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/fuzz_*/; do targets+=("$(basename "$dir")"); done
fi
mkdir -p "$build/corpus" "$build/logs" "$build/artifacts"

run_one() {
  local target=$1
  mkdir -p "$build/corpus/$target"
  # A unit (one load and its ticks) takes well under a second; the timeout
  # leaves room for a busy machine.
  # shellcheck disable=SC2086
  "$build/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" ${ZEMTAR_FUZZ_FLAGS:-} \
    "$build/corpus/$target" "fuzz/corpus/$target" > "$build/logs/$target.log" 2>&1
}

summary() {
  local target=$1 status=$2 log="$build/logs/$target.log"
  local runs cov ft speed
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  if [ "$status" -eq 0 ]; then
    printf '%-14s ok      %8s runs  %5s/s  cov %s  ft %s\n' "$target" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}"
  else
    printf '%-14s FAILED  %8s runs  %5s/s  cov %s  ft %s  (see %s)\n' "$target" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "$log"
    grep -m3 -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | sed 's/^/    /'
  fi
}

jobs_max=${ZEMTAR_FUZZ_JOBS:-$(nproc)}
declare -A pids
failed=0
for target in "${targets[@]}"; do
  if [ ! -x "$build/$target" ]; then
    echo "$target: no such fuzz target" >&2
    failed=1
    continue
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run_one "$target" &
  pids[$target]=$!
done
for target in "${!pids[@]}"; do
  status=0
  wait "${pids[$target]}" || status=$?
  summary "$target" "$status"
  [ "$status" -eq 0 ] || failed=1
done
exit $failed
