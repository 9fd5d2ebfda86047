#!/usr/bin/env bash
# Builds the Debian package of Korvell Plus, korvell-plus_<version>_<arch>.deb,
# into build-deb/deb/: a build of its own with Debian's build flags, without
# tests, then cpack (cmake/Package.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export KV_BUILD_DIR=${KV_BUILD_DIR:-build-deb}

# Debian's hardening flags (fortified functions, stack protector, read-only
# relocations resolved at start); no debugging information, since the
# package strips its programs anyway. CMake takes them at the first configure.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
cppflags=$(dpkg-buildflags --get CPPFLAGS)
CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CFLAGS CXXFLAGS LDFLAGS

bash scripts/build.sh -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr
rm -f "$KV_BUILD_DIR"/deb/*.deb
cpack --config "$KV_BUILD_DIR/CPackConfig.cmake" -B "$KV_BUILD_DIR/deb"
deb=$(ls "$KV_BUILD_DIR"/deb/*.deb)
# The package is checked as Debian checks packages, where the tools are there.
if command -v lintian >/dev/null; then lintian --fail-on error "$deb"; fi
echo "Package: $deb"
