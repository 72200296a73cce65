#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite under AddressSanitizer and
# UndefinedBehaviorSanitizer. Benchmarks are not built here (see bench/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
bash scripts/check_format.sh
jobs=$(nproc)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSIDESTUNT_SANITIZE=ON \
  -DSIDESTUNT_TESTS=ON -DSIDESTUNT_BENCH=OFF -DSIDESTUNT_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG="-g -O1"
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 600
