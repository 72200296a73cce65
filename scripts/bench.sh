#!/usr/bin/env bash
# Builds the benchmarks optimised (no sanitizers) and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DSIDESTUNT_TESTS=OFF -DSIDESTUNT_BENCH=ON
cmake --build build/bench -j "$(nproc)"
for program in build/bench/bench/*; do
  if [ -x "$program" ] && [ -f "$program" ]; then
    echo "== $(basename "$program")"
    "$program"
  fi
done
