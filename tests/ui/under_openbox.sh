#!/usr/bin/env bash
# Runs a window test on a private X server of 1920x1200 (under_xvfb.sh) with
# the openbox window manager, for what only a window manager gives: where a
# window stands with its frame, and which window stays above which. Stops
# what it starts, by its own process ids.
#
# usage: under_openbox.sh PROGRAM [ARG...]
set -uo pipefail
if [ -z "${TARNWELL_UNDER_OPENBOX:-}" ]; then
  TARNWELL_UNDER_OPENBOX=1 TARNWELL_XVFB_SCREEN=1920x1200x24 \
    exec bash "$(dirname "$0")/under_xvfb.sh" bash "$0" "$@"
fi
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"
wm_pid=
cleanup() {
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# A configuration of its own, so that no user's openbox setup counts.
HOME=$work XDG_CONFIG_HOME=$work openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is up once it has named itself on the root window.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
within 100 wm_ready || { cat "$work/openbox.log" >&2; echo "FAIL: no openbox" >&2; exit 1; }
"$@"
