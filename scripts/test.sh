#!/usr/bin/env bash
# Installs what is missing, builds Korvell Plus with its tests and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DKV_BUILD_TESTS=ON -DKV_BUILD_BENCH=ON -DKV_WERROR="${KV_WERROR:-OFF}"
BUILD_DIR=${KV_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)"
