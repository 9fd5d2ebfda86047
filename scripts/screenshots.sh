#!/usr/bin/env bash
# Takes the screenshots of the software-centre metadata (dist/screenshots/)
# from the built program under a virtual X server: the calculator with a
# computed payment, and a schedule opened from a data file.
# Needs Xvfb, xdotool and ImageMagick: scripts/deps.sh --screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${KV_BUILD_DIR:-build}
KVPLUS="$PWD/$BUILD_DIR/bin/kvplus"
KVPLUS_CLI="$PWD/$BUILD_DIR/bin/kvplus-cli"
OUT="$PWD/dist/screenshots"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing (scripts/deps.sh --screenshots)" >&2; exit 1; }
done
[ -x "$KVPLUS" ] || { echo "screenshots.sh: build the program first ($KVPLUS)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number of its own, so that other servers are not disturbed.
display=90
while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The program with settings of its own, in US notation.
export KVPLUS_CONFIG_DIR="$work/config" KVPLUS_LOCALE=en_US
start() {
  "$KVPLUS" "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
}
stop() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}
# The program's main window, once it is shown (without a window manager it
# sits at the top left corner, at the size the program gives it).
main_window() {
  local id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
      if [ "$(xwininfo -id "$id" | awk '/Width:/ {print $2}')" -gt 100 ]; then
        echo "$id"
        return
      fi
    done
    sleep 0.1
  done
  echo "screenshots.sh: no window \"$1\" appeared" >&2
  exit 1
}

mkdir -p "$OUT"

# 1. The calculator: amount, rate and period typed, Calculate pressed.
start
win=$(main_window "Korvell Plus")
sleep 1
type_at() {
  xdotool mousemove --window "$win" "$1" "$2" click 1
  sleep 0.2
  xdotool type --delay 40 "$3"
}
type_at 90 191 250000
type_at 235 191 5.25
type_at 505 191 25
xdotool mousemove --window "$win" 540 300 click 1
sleep 1
import -window "$win" "$work/calculator.png"
stop

# 2. A schedule with a lumpsum, made by kvplus-cli and opened by the program.
"$KVPLUS_CLI" schedule --amount 250000 --rate 5.25 --years 25 --method exact2 \
  --start 2027-01-01 --first 2027-02-01 --lumpsum 2027-06-15 10000 \
  --save "$work/home-loan.kvp" >/dev/null
start "$work/home-loan.kvp"
win=$(main_window "home-loan.kvp")
xdotool windowsize "$win" 860 560
sleep 1.5
import -window "$win" "$work/schedule.png"
stop

# Without the time stamps ImageMagick adds, so the same picture gives the same bytes.
for shot in calculator schedule; do
  convert "$work/$shot.png" -strip "$OUT/$shot.png"
done
echo "Screenshots written to $OUT"
