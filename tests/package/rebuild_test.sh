#!/usr/bin/env bash
# A packager's plain build, twice: a second configure and build of the same
# tree does nothing (no file it writes changes, so nothing relinks), and a
# clean rebuild at the same path, without SOURCE_DATE_EPOCH and seconds
# later, gives the same bytes.
#
# usage: rebuild_test.sh CMAKE SOURCE_DIR CXX_COMPILER
set -uo pipefail

cmake=$1
source=$2
compiler=$3
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"
unset SOURCE_DATE_EPOCH

build=$work/build
programs=(bin/tarnwell bin/tarnwell-cli)
plain_build() {
  "$cmake" -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$compiler" >"$work/log" 2>&1 &&
    "$cmake" --build "$build" --target tarnwell tarnwell-cli >>"$work/log" 2>&1 || {
    cat "$work/log" >&2
    echo "FAIL: the plain build" >&2
    exit 1
  }
}

plain_build
mkdir "$work/first"
for program in "${programs[@]}"; do
  cp "$build/$program" "$work/first/"
done

# Configure again, as script/run does each time: nothing left to build.
"$cmake" "$build" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
"$cmake" --build "$build" --target tarnwell tarnwell-cli -- -n >"$work/dry" 2>&1
grep -qx 'ninja: no work to do.' "$work/dry" || fail "a second configure leaves work: $(grep -v '^ninja: Entering' "$work/dry" | head -5)"

rm -rf "$build"
plain_build
for program in "${programs[@]}"; do
  cmp "$work/first/$(basename "$program")" "$build/$program" ||
    fail "$program differs between two builds at the same path"
done

[ "$failures" -eq 0 ] || exit 1
echo "a second configure builds nothing; two clean builds at one path are the same bytes"
