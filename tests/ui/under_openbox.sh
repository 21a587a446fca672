#!/usr/bin/env bash
# Runs a window test on a private X server of 1920x1200 with the openbox
# window manager, for what only a window manager gives: where a window
# stands with its frame, and which window stays above which. Stops what it
# starts, by its own process ids.
#
# usage: under_openbox.sh PROGRAM [ARG...]
set -uo pipefail
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"
xvfb_pid=
wm_pid=
cleanup() {
  for pid in $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
within 100 test -s "$work/display" || { cat "$work/xvfb.log" >&2; echo "FAIL: no Xvfb" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
# A configuration of its own, so that no user's openbox setup counts.
mkdir -p "$work/config"
HOME=$work XDG_CONFIG_HOME=$work/config openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is up once it has named itself on the root window.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
within 100 wm_ready || { cat "$work/openbox.log" >&2; echo "FAIL: no openbox" >&2; exit 1; }
"$@"
