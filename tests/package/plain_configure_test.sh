#!/usr/bin/env bash
# A packager's plain configure needs only a compiler and Qt: with GoogleTest
# and Google Benchmark hidden it must succeed and leave the tests, the
# benchmarks and the package checks out.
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
[ "$failures" -eq 0 ] || exit 1
echo "plain configure: the programs only"
