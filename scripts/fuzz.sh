#!/usr/bin/env bash
# Builds the barcode library's libFuzzer target with clang in its own build
# folder and runs it for a bounded time; any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-90}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVI_BUILD_FUZZ=ON -DORVI_BUILD_TESTS=OFF -DORVI_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_vostbc -j "${FUZZ_JOBS:-4}"

corpus=build-fuzz/corpus-vostbc
mkdir -p "$corpus"
# Inputs long enough for every setting, an 80-character description and data;
# a single input slower than a few seconds is a finding (huge sizes are refused
# at once).
build-fuzz/bin/fuzz_vostbc -max_total_time="$seconds" -max_len=1024 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 \
  -artifact_prefix=build-fuzz/ "$corpus" 2>&1 | tail -n 20
exit "${PIPESTATUS[0]}"
