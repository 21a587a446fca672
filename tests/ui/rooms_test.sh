#!/usr/bin/env bash
# The window's rooms are layered: a file under ui/src includes headers of its
# own room and of lower rooms only, so the controls never learn of the parts
# window and nothing below the window knows Form1.
# Usage: rooms_test.sh UI_DIR
set -u
. "$(dirname "$0")/../checks.sh"
ui=$1
rooms=(look controls access parts window start) # lowest first
rank() {
  local k
  for k in "${!rooms[@]}"; do
    [ "${rooms[$k]}" = "$1" ] && echo "$k" && return
  done
  echo -1
}
# The public headers each belong to a room too.
declare -A public=([face.h]=look [facefile.h]=look [layout.h]=look [form1.h]=window
  [application.h]=start [commandline.h]=start [display.h]=start
  [sessionbus.h]=start [settings.h]=start)

for file in "$ui"/src/*/*; do
  room=$(basename "$(dirname "$file")")
  own=$(rank "$room")
  [ "$own" -ge 0 ] || fail "$file: in no room (${rooms[*]})"
  while IFS= read -r header; do
    case "$header" in
      tarnwell/*)
        name=${header#tarnwell/}
        target=${public[$name]:-} # the core's and the face's headers: below every room
        ;;
      */*) target=${header%%/*} ;;
      qstring.h) target="" ;;
      *)
        fail "$file includes \"$header\" without its room"
        continue
        ;;
    esac
    [ -n "$target" ] || continue
    if [ "$(rank "$target")" -gt "$own" ]; then
      fail "$file ($room) includes \"$header\" from the higher room $target"
    fi
  done < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$file")
done
for header in "$ui"/include/tarnwell/*.h; do
  [ -n "${public[$(basename "$header")]:-}" ] || fail "$header: public header in no room"
done
[ "$failures" -eq 0 ] || exit 1
echo "every include goes to its own room or a lower one"
