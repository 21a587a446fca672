#!/usr/bin/env bash
# The window program's start without a display: --help, --version and bad
# options, which need none, and the one line and status 1 when there is no
# display to open. Every case runs with DISPLAY, WAYLAND_DISPLAY and the
# session's hints unset, so nothing here can open a window.
#
# usage: start_test.sh TARNWELL TARNWELL_CLI VERSION SILENT_SERVER
set -uo pipefail

program=$1
cli=$2
version=$3
silent_server=$4
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"
servers=()
cleanup() {
  for pid in "${servers[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Displays that take the connection and never answer: an X display on an
# abstract Unix socket, one on a 127.0.0.1 port (display N is port 6000 + N;
# the system's free ports lie above 6000), and a Wayland socket. Each prints
# where it listens once it does.
silent() { # name kind [path]
  "$silent_server" "${@:2}" >"$work/$1" 2>&1 &
  servers+=($!)
  within 100 test -s "$work/$1" || { echo "FAIL: no silent server $1: $(cat "$work/$1")" >&2; exit 1; }
}
mkdir -m 700 "$work/runtime"
silent x11 x11
silent tcp tcp
silent wayland unix "$work/runtime/silent"
silent_x=":$(cat "$work/x11")"
silent_tcp="127.0.0.1:$(($(cat "$work/tcp") - 6000))"
mkfifo "$work/fifo"
# An authority file of gigabytes, which libxcb would read to its end.
truncate -s 5G "$work/huge-authority"

hint="; tarnwell-cli prints the same sheet without one"
# name | environment (NAME=VALUE ...) | arguments | status | the stream that
# speaks (out or err; the other stays empty) | its first line, exactly
# ("~" at the start: a grep -E pattern instead) | its line count (0: any)
cases=(
  "help||--help|0|out|usage: tarnwell [QT-OPTION ...]|0"
  "version||--version|0|out|tarnwell $version|1"
  "version after a Qt option||-style fusion --version|0|out|tarnwell $version|1"
  "help after a joined Qt option||-style=fusion --help|0|out|usage: tarnwell [QT-OPTION ...]|0"
  "unknown option||--bogus|2|err|tarnwell: unknown option '--bogus'; try 'tarnwell --help'|1"
  "unknown single-dash option||-x|2|err|tarnwell: unknown option '-x'; try 'tarnwell --help'|1"
  "an argument||file.txt|2|err|tarnwell: unexpected argument 'file.txt'; try 'tarnwell --help'|1"
  "Qt option without its value||-platform|2|err|tarnwell: option '-platform' needs a value; try 'tarnwell --help'|1"
  "Qt flag given a value||-reverse=1|2|err|tarnwell: unknown option '-reverse=1'; try 'tarnwell --help'|1"
  "bad option before --help||--bogus --help|2|err|tarnwell: unknown option '--bogus'; try 'tarnwell --help'|1"
  "no DISPLAY|||1|err|tarnwell: no display: DISPLAY is not set$hint|1"
  "DISPLAY with no server|DISPLAY=:1234||1|err|tarnwell: cannot open display ':1234'$hint|1"
  "DISPLAY that does not parse|DISPLAY=x:y:z||1|err|tarnwell: cannot open display 'x:y:z'$hint|1"
  "-display with no server||-display :1235|1|err|tarnwell: cannot open display ':1235'$hint|1"
  "-platform xcb, no DISPLAY||-platform xcb|1|err|tarnwell: no display: DISPLAY is not set$hint|1"
  "Wayland without a compositor|QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$work||1|err|tarnwell: cannot connect to the Wayland display 'wayland-0'$hint|1"
  "Wayland without a runtime folder|QT_QPA_PLATFORM=wayland||1|err|tarnwell: no Wayland display: XDG_RUNTIME_DIR is not set$hint|1"
  "Wayland session, neither display|XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$work DISPLAY=:1234||1|err|tarnwell: cannot connect to the Wayland display 'wayland-0' and cannot open display ':1234'$hint|1"
  "a platform Qt does not have|QT_QPA_PLATFORM=nosuch||1|err|~^tarnwell: the window system could not be started \(.*\"nosuch\".*\)$hint\$|1"
  "X display that never answers|DISPLAY=$silent_x||1|err|tarnwell: cannot open display '$silent_x': no answer within a second$hint|1"
  "X display on a port that never answers|DISPLAY=$silent_tcp||1|err|tarnwell: cannot open display '$silent_tcp': no answer within a second$hint|1"
  "authority file /dev/zero|DISPLAY=$silent_x XAUTHORITY=/dev/zero||1|err|tarnwell: cannot open display '$silent_x': its authority file '/dev/zero' is not one$hint|1"
  "authority file a FIFO with no writer|DISPLAY=$silent_x XAUTHORITY=$work/fifo||1|err|tarnwell: cannot open display '$silent_x': its authority file '$work/fifo' is not one$hint|1"
  "authority file of 5 GB|DISPLAY=$silent_x XAUTHORITY=$work/huge-authority||1|err|tarnwell: cannot open display '$silent_x': its authority file '$work/huge-authority' holds 5368709120 bytes, too many to be one$hint|1"
  "Wayland socket that never answers|QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=silent||1|err|tarnwell: cannot connect to the Wayland display 'silent': no answer within a second$hint|1"
  "Wayland session, neither display answers|XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=silent DISPLAY=$silent_x||1|err|tarnwell: cannot connect to the Wayland display 'silent': no answer within a second and cannot open display '$silent_x': no answer within a second$hint|1"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name environment arguments status stream first lines <<<"$entry"
  # shellcheck disable=SC2086 # the environment and arguments are word lists
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM \
    -u XDG_RUNTIME_DIR $environment timeout 20 "$program" $arguments >"$work/out" 2>"$work/err"
  got=$?
  [ "$got" = "$status" ] || fail "$name: status $got, not $status"
  quiet=err
  [ "$stream" = err ] && quiet=out
  [ -s "$work/$quiet" ] && fail "$name: std$quiet is not empty: $(head -c 300 "$work/$quiet")"
  line=$(head -n 1 "$work/$stream")
  if [ "${first:0:1}" = "~" ]; then
    grep -qE -- "${first:1}" <<<"$line" || fail "$name: std$stream says '$line'"
  else
    [ "$line" = "$first" ] || fail "$name: std$stream says '$line', not '$first'"
  fi
  count=$(wc -l <"$work/$stream")
  [ "$lines" = 0 ] || [ "$count" = "$lines" ] || fail "$name: std$stream has $count lines, not $lines"
done

# Settings that would leave no window, one of gigabytes, or a start that
# waits for a silent session bus: the window starts (on the offscreen
# platform here) after one line that says what was changed. name |
# environment | that line, exactly
starts=(
  "scale 0|QT_SCALE_FACTOR=0|tarnwell: QT_SCALE_FACTOR '0' is not a scale from 0.5 to 8; using 1"
  "scale nan|QT_SCALE_FACTOR=nan|tarnwell: QT_SCALE_FACTOR 'nan' is not a scale from 0.5 to 8; using 1"
  "scale 100|QT_SCALE_FACTOR=100|tarnwell: QT_SCALE_FACTOR '100' is not a scale from 0.5 to 8; using 8"
  "font DPI 100000|QT_FONT_DPI=100000|tarnwell: QT_FONT_DPI '100000' is not a DPI from 48 to 768; using 768"
  "session bus that never answers|DBUS_SESSION_BUS_ADDRESS=unix:path=$work/runtime/silent|tarnwell: the session bus 'unix:path=$work/runtime/silent' does not answer within a second; starting without it (no screen reader)"
)
for entry in "${starts[@]}"; do
  IFS='|' read -r name environment line <<<"$entry"
  # shellcheck disable=SC2086 # the environment is a word list
  env QT_QPA_PLATFORM=offscreen $environment timeout 60 "$program" >"$work/out" 2>"$work/err" &
  started=$!
  within 100 test -s "$work/err" || fail "$name: nothing said within ten seconds"
  # Still running a moment later: the window is up, not ended.
  sleep 0.5
  kill -0 "$started" 2>/dev/null || fail "$name: the program ended"
  kill "$started" 2>/dev/null
  wait "$started" 2>/dev/null
  [ "$(head -n 1 "$work/err")" = "$line" ] || fail "$name: stderr says '$(head -c 300 "$work/err")', not '$line'"
done

# --help and --version whose output cannot be written: one line and status
# 1, as tarnwell-cli gives. name | arguments | standard output ("closed":
# none) | the one line on standard error
writes=(
  "help to a full disk|--help|/dev/full|tarnwell: cannot write the usage: No space left on device"
  "version to a full disk|--version|/dev/full|tarnwell: cannot write the version: No space left on device"
  "help to a closed output|--help|closed|tarnwell: cannot write the usage: Bad file descriptor"
  "version to a closed output|--version|closed|tarnwell: cannot write the version: Bad file descriptor"
)
for entry in "${writes[@]}"; do
  IFS='|' read -r name arguments output line <<<"$entry"
  if [ "$output" = closed ]; then
    timeout 20 "$program" "$arguments" >&- 2>"$work/err"
  else
    timeout 20 "$program" "$arguments" >"$output" 2>"$work/err"
  fi
  got=$?
  [ "$got" = 1 ] || fail "$name: status $got, not 1"
  [ "$(cat "$work/err")" = "$line" ] || fail "$name: stderr says '$(head -c 300 "$work/err")', not '$line'"
done

# The same number as the command-line program's.
[ "$("$cli" --version)" = "tarnwell-cli $version" ] || fail "tarnwell-cli --version differs"

[ "$failures" -eq 0 ] || exit 1
echo "all $((${#cases[@]} + ${#starts[@]} + ${#writes[@]})) start cases pass"
