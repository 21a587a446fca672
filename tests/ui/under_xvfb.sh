#!/usr/bin/env bash
# Runs a window test on a private X server (Xvfb picks a free display), for
# what only a real window system gives: a platform theme such as GTK's needs
# a display. Stops the server it starts, by its own process id.
#
# usage: under_xvfb.sh PROGRAM [ARG...]   (TARNWELL_XVFB_SCREEN: the screen, 1280x1024x24)
set -uo pipefail
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "${TARNWELL_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
within 100 test -s "$work/display" || { cat "$work/xvfb.log" >&2; echo "FAIL: no Xvfb" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$@"
