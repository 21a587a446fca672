#!/usr/bin/env bash
# Startup notification under X: started by a launcher with DESKTOP_STARTUP_ID
# set, the window ends the launch feedback as it maps, sending "remove:" with
# that id to the root window. A private Xvfb; stops what it starts, by its
# own process ids.
#
# usage: x11_test.sh TARNWELL STARTUP_WATCH
set -uo pipefail

program=$1
watch=$2
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"
xvfb_pid=
watch_pid=
app_pid=
cleanup() {
  for pid in $app_pid $watch_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
within 100 test -s "$work/display" || { cat "$work/xvfb.log" >&2; echo "FAIL: no Xvfb" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM

"$watch" 30 >"$work/messages" 2>&1 &
watch_pid=$!
within 100 grep -qx ready "$work/messages" || { echo "FAIL: the watcher did not start" >&2; exit 1; }

id="tarnwell-test-$$_TIME0"
DESKTOP_STARTUP_ID=$id "$program" >"$work/tarnwell.log" 2>&1 &
app_pid=$!
if ! within 200 grep -qxF "remove: ID=$id" "$work/messages"; then
  echo "FAIL: no \"remove: ID=$id\" within 20 s; messages:" >&2
  cat "$work/messages" "$work/tarnwell.log" >&2
  exit 1
fi
kill -0 "$app_pid" 2>/dev/null || { echo "FAIL: tarnwell ended" >&2; exit 1; }
echo "launch feedback ended: remove: ID=$id"
