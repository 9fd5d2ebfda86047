#!/usr/bin/env bash
# Installs what is missing, builds Korvell Plus and starts it. Arguments are
# passed to the program (for example --locale de_DE or a data file).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF
BUILD_DIR=${KV_BUILD_DIR:-build}
# The launcher finds the runtime beside it (lib/korvell-plus) and hands it the
# package of modules and pictures that it carries.
exec "$BUILD_DIR/bin/kvplus" "$@"
