#!/usr/bin/env bash
# A packager's plain configure needs only what the README lists: with
# GoogleTest and Google Benchmark hidden it must succeed and leave the tests,
# the benchmarks and the package checks out; with one of its needs hidden it
# must stop and name the Debian package to install.
#
# usage: plain_configure_test.sh CMAKE SOURCE_DIR GENERATOR CXX_COMPILER
set -euo pipefail

cmake=$1
source=$2
generator=$3
compiler=$4

# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

if ! "$cmake" -S "$source" -B "$work" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work.log" 2>&1; then
  cat "$work.log" >&2
  rm -f "$work.log"
  fail "a plain configure without GoogleTest and Google Benchmark"
  exit 1
fi
rm -f "$work.log"
for option in BUILD_TESTING TARNWELL_BENCH; do
  grep -qx "$option:BOOL=OFF" "$work/CMakeCache.txt" ||
    fail "a plain configure sets $(grep "^$option:" "$work/CMakeCache.txt" || echo "no $option")"
done
if [ -e "$work/CTestTestfile.cmake" ] && grep -q 'add_test\|subdirs' "$work/CTestTestfile.cmake"; then
  fail "a plain configure registers tests"
fi

# Each thing a plain build needs, hidden in turn: the configure stops, naming
# the Debian package that brings it. name | how it is hidden (a -D option, or
# NAME=VALUE for the environment) | the package
missing=(
  "nlohmann_json|-DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON|nlohmann-json3-dev"
  "Qt 6|-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON|qt6-base-dev"
  "pkg-config|-DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON|pkgconf"
  "libxcb|PKG_CONFIG_LIBDIR=$work/none|libxcb1-dev"
)
for entry in "${missing[@]}"; do
  IFS='|' read -r name hidden package <<<"$entry"
  rm -rf "$work/missing"
  option=()
  environment=()
  if [ "${hidden:0:2}" = -D ]; then option=("$hidden"); else environment=("$hidden"); fi
  if env "${environment[@]}" "$cmake" -S "$source" -B "$work/missing" -G "$generator" \
    -DCMAKE_CXX_COMPILER="$compiler" "${option[@]}" >"$work/missing.log" 2>&1; then
    fail "a configure without $name succeeds"
  elif ! tr -s ' \n' '  ' <"$work/missing.log" | grep -qF "install $package (sudo apt-get install $package)"; then
    cat "$work/missing.log" >&2
    fail "a configure without $name does not name $package"
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "plain configure: the programs only, and each missing need named"
