#!/usr/bin/env bash
# Installs the Debian packages Korvell Plus needs to build, run and test.
# This is the one list of dependencies; only missing packages are installed.
# With --fuzz it also installs the compiler the fuzz targets need, with
# --screenshots what scripts/screenshots.sh needs.
set -euo pipefail

PACKAGES=(
  cmake
  g++
  pkg-config
  qt6-base-dev
  qt6-charts-dev
  libqt6opengl6-dev
  libgl-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  nlohmann-json3-dev
  libsodium-dev
  fonts-liberation2
  libgsf-1-dev
  libshp-dev
  libxlsxwriter-dev
  python3-xlrd
  python3-dbfread
  libreoffice-calc-nogui
  libreoffice-base-drivers
  poppler-utils
  time
  dpkg-dev
  file
  lintian
  appstream
  desktop-file-utils
  man-db
  groff-base
  bash-completion
  xvfb
  dbus
  at-spi2-core
  python3-pyatspi
)
# Only for scripts/fuzz.sh: clang with libFuzzer and the sanitizer runtimes.
FUZZ_PACKAGES=(
  clang-14
  libclang-rt-14-dev
)
# Only for scripts/screenshots.sh: a virtual X server and the tools that
# type into the program and take its pictures.
SCREENSHOT_PACKAGES=(
  xdotool
  imagemagick
  x11-utils
)
case "${1:-}" in
  --fuzz) PACKAGES+=("${FUZZ_PACKAGES[@]}") ;;
  --screenshots) PACKAGES+=("${SCREENSHOT_PACKAGES[@]}") ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
