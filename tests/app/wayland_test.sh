#!/usr/bin/env bash
# The window opens natively on Wayland: a headless weston of its own (own
# runtime folder and socket), the program on Qt's Wayland platform with
# WAYLAND_DEBUG=1, and in its protocol log the app id of the desktop entry,
# the caption, the maximised state and a first frame at the size the
# compositor gave. Stops what it started, by its own process ids.
#
# usage: wayland_test.sh TARNWELL
set -uo pipefail

program=$1
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"
runtime=$work/runtime
mkdir -m 700 "$runtime"
socket=tarnwell-test
weston_pid=
app_pid=
cleanup() {
  for pid in $app_pid $weston_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
  weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  --width=1024 --height=768 >"$work/weston.log" 2>&1 &
weston_pid=$!
if ! within 100 test -S "$runtime/$socket"; then
  cat "$work/weston.log" >&2
  echo "FAIL: weston did not start" >&2
  exit 1
fi

log=$work/tarnwell.log
env -u DISPLAY -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
  QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$program" >"$log" 2>&1 &
app_pid=$!
# The window is open once a buffer is attached to a configured surface.
if ! within 200 grep -q -- '-> wl_surface@[0-9]*\.attach(wl_buffer' "$log"; then
  fail "no frame reached the compositor within 20 s"
fi
kill -0 "$app_pid" 2>/dev/null || fail "tarnwell ended: $(grep -v '^\[' "$log" | head -5)"

grep -q -- '-> xdg_toplevel@[0-9]*\.set_app_id("org.tarnwell.Tarnwell")' "$log" ||
  fail "no xdg_toplevel.set_app_id(\"org.tarnwell.Tarnwell\")"
grep -q -- '-> xdg_toplevel@[0-9]*\.set_title("Tarnwell")' "$log" || fail "no set_title(\"Tarnwell\")"
grep -q -- '-> xdg_toplevel@[0-9]*\.set_maximized()' "$log" || fail "no set_maximized()"
# The frame has the size of the compositor's last non-zero configure: the
# whole output, as a maximised window.
size=$(sed -n 's/.*xdg_toplevel@[0-9]*\.configure(\([1-9][0-9]*\), \([1-9][0-9]*\),.*/\1x\2/p' "$log" | tail -1)
[ -n "$size" ] || fail "the compositor sent no size"
buffers=$(sed -n 's/.*-> wl_shm_pool@[0-9]*\.create_buffer(new id wl_buffer@[0-9]*, [0-9]*, \([0-9]*\), \([0-9]*\),.*/\1x\2/p' "$log" | sort -u)
grep -qx -- "$size" <<<"$buffers" || fail "no buffer of the configured size $size (buffers: $buffers)"
[ "${size%x*}" -ge 1000 ] || fail "the maximised window is only $size"

if [ "$failures" -ne 0 ]; then
  echo "--- protocol log (first lines) ---" >&2
  grep -E 'xdg_toplevel|xdg_surface|create_buffer|attach' "$log" | head -20 >&2
  exit 1
fi
echo "opened natively on Wayland: app id org.tarnwell.Tarnwell, maximised at $size"
