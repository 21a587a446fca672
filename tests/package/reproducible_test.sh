#!/usr/bin/env bash
# Two packages of one commit must be the same bytes: every time inside the
# package (the ar members, control.tar and data.tar entries) is the last
# commit's date, or SOURCE_DATE_EPOCH when the caller sets one. Builds a
# second package a second later than the first and compares them.
#
# usage: reproducible_test.sh CPACK CPACK_CONFIG DEB_DIR SOURCE_DIR
set -euo pipefail

cpack=$1
config=$2
first_dir=$3
source=$4

# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

first=("$first_dir"/*.deb)
[ -f "${first[0]}" ] || { echo "FAIL: no .deb in $first_dir" >&2; exit 1; }
first=${first[0]}

if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  epoch=$SOURCE_DATE_EPOCH
elif epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null) && [ -n "$epoch" ]; then
  :
else
  echo "not a git checkout and no SOURCE_DATE_EPOCH: only the two packages are compared"
  epoch=
fi

# Every file time the package holds, as seconds since 1970.
times() { # deb
  local unpacked=$work/unpacked
  rm -rf "$unpacked"
  mkdir -p "$unpacked"
  (cd "$unpacked" && ar x "$1")
  # The ar members' times, to the minute as "ar tv" prints them; the
  # comparison of two packages a second apart catches the seconds.
  LC_ALL=C TZ=UTC ar tv "$1" | while read -r _ _ _ month day clock year name; do
    echo "ar $name $(date -u -d "$month $day $year $clock" +%s)"
  done
  for member in "$unpacked"/control.tar.* "$unpacked"/data.tar.*; do
    tar --list --verbose --full-time --numeric-owner --utc -f "$member" |
      while read -r _ _ _ date time name; do
        echo "$(basename "$member") $name $(date -u -d "$date $time" +%s)"
      done
  done
}

if [ -n "$epoch" ]; then
  times "$first" >"$work/times"
  minute=$((epoch - epoch % 60))
  wrong=$(awk -v epoch="$epoch" -v minute="$minute" \
    '($1 == "ar" && $NF != minute) || ($1 != "ar" && $NF != epoch)' "$work/times")
  [ -z "$wrong" ] || fail "times other than $epoch ($(date -u -d "@$epoch")): $wrong"
  [ "$(wc -l <"$work/times")" -gt 10 ] || fail "too few times read: $(cat "$work/times")"
fi

sleep 1
bash "$(dirname "$0")/build_deb.sh" "$cpack" "$config" "$work/second" >/dev/null
second=("$work/second"/*.deb)
cmp "$first" "${second[0]}" || fail "a second package of the same build differs from the first"

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "$(basename "$first"): the same bytes twice, every time $epoch"
