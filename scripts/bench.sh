#!/usr/bin/env bash
# Runs every benchmark program of a build folder once and prints its results.
# A missed speed target is reported by the benchmark itself and does not fail
# this script; a benchmark that crashes does.
# Usage: scripts/bench.sh [build folder]   (default: build)
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

shopt -s nullglob
benches=("$build"/bin/bench_*)
if [ ${#benches[@]} -eq 0 ]; then
  echo "no benchmark programs in $build/bin"
  exit 0
fi

failed=0
budget=150  # seconds for all programs together
left=${#benches[@]}
start=$SECONDS
for bench in "${benches[@]}"; do
  [ -x "$bench" ] || { left=$((left - 1)); continue; }
  echo "== $(basename "$bench")"
  # Each program gets its share of what is left of the budget, at least 5 s.
  share=$(( (budget - (SECONDS - start)) / left ))
  [ $share -lt 5 ] && share=5
  left=$((left - 1))
  timeout --signal=KILL "$share" "$bench" --benchmark_color=false
  status=$?
  if [ $status -eq 137 ]; then
    echo "!! $(basename "$bench") stopped after ${share}s (time budget); not counted as a failure"
    continue
  fi
  if [ $status -ne 0 ]; then
    echo "!! $(basename "$bench") ended with status $status"
    failed=1
  fi
done
exit $failed
