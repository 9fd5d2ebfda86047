#!/usr/bin/env bash
# Installs what is missing, builds Korvell Plus with its tests and runs them.
# With --sanitize the build (in build-sanitize/) and every test run use the
# address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  export KV_BUILD_DIR=${KV_BUILD_DIR:-build-sanitize}
  # Unoptimized: the sanitizers find the same faults, and the build is much quicker.
  bash scripts/build.sh -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" -DKV_SANITIZE=ON -DKV_BUILD_TESTS=ON -DKV_BUILD_BENCH=OFF -DKV_WERROR="${KV_WERROR:-OFF}"
  # Any finding ends the test that made it.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitize/leaks.supp:print_suppressions=0}
else
  bash scripts/build.sh -DKV_BUILD_TESTS=ON -DKV_BUILD_BENCH=ON -DKV_WERROR="${KV_WERROR:-OFF}"
fi
BUILD_DIR=${KV_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)"
