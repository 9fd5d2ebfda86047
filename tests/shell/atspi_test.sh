#!/bin/bash
# The AT-SPI test: a virtual X server on a free display, a D-Bus session of
# its own with the accessibility bus, the window helper on it and the tree
# walked with pyatspi. Usage: atspi_test.sh HELPER SCRIPT [--dump N]
set -u
helper=$1 script=$2
shift 2
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" > /dev/null || { echo "missing $tool (scripts/deps.sh installs it)"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "missing python3-pyatspi"; exit 1; }

# A display number no other X server holds, chosen among many so that
# parallel runs do not meet; Xvfb refuses a taken one and the next is tried.
xvfb_pid=
for try in $(seq 1 20); do
  display=$(( 200 + (RANDOM % 700) ))
  [ -e "/tmp/.X${display}-lock" ] && continue
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 50); do
    [ -S "/tmp/.X11-unix/X$display" ] && break
    kill -0 "$xvfb_pid" 2> /dev/null || break
    sleep 0.1
  done
  [ -S "/tmp/.X11-unix/X$display" ] && kill -0 "$xvfb_pid" 2> /dev/null && break
  xvfb_pid=
done
[ -n "$xvfb_pid" ] || { echo "no X server could be started"; exit 1; }
trap 'kill "$xvfb_pid" 2> /dev/null; wait "$xvfb_pid" 2> /dev/null' EXIT

export DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export NO_AT_BRIDGE=0 XDG_RUNTIME_DIR=$(mktemp -d)
trap 'kill "$xvfb_pid" 2> /dev/null; wait "$xvfb_pid" 2> /dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
timeout 600 dbus-run-session -- /usr/bin/python3 "$script" "$helper" "$@"
