#!/usr/bin/env bash
# The sets of script/packages, as script/setup --print names them: the run
# set is exactly a compiler, CMake and Ninja, what the plain configure asks
# for (cmake/dependencies.cmake) and what the package recommends; the
# package set adds exactly the tools cpack's DEB generator asks for
# (cmake/cpack_project.cmake); each set holds the ones before it; and
# --print installs nothing, even where installing would be possible.
#
# usage: setup_sets_test.sh SOURCE_DIR
set -euo pipefail

source_dir=$1

# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

# A PATH on which anything that installs only writes down that it was run.
stubs=$work/stubs
mkdir "$stubs"
for tool in apt-get sudo dpkg-query locale-gen; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$work/installs" >"$stubs/$tool"
  chmod +x "$stubs/$tool"
done
: >"$work/installs"
print() { PATH=$stubs:$PATH "$source_dir/script/setup" --print "$1"; }

sets=(run package test bench)
for set in "${sets[@]}"; do
  if ! print "$set" >"$work/$set" 2>"$work/$set.err"; then
    cat "$work/$set.err" >&2
    fail "script/setup --print $set"
  fi
  [ -s "$work/$set" ] || fail "the $set set is empty"
  repeated=$(sort "$work/$set" | uniq -d)
  [ -z "$repeated" ] || fail "the $set set names twice: $repeated"
  sort -u "$work/$set" >"$work/$set.sorted"
done
[ ! -s "$work/installs" ] || fail "--print ran what installs: $(cat "$work/installs")"
if print nothing >/dev/null 2>&1; then
  fail "script/setup --print accepts an unknown set"
fi

# Each set holds the one before it.
for k in 1 2 3; do
  lost=$(comm -23 "$work/${sets[k - 1]}.sorted" "$work/${sets[k]}.sorted")
  [ -z "$lost" ] || fail "the ${sets[k]} set lacks what ${sets[k - 1]} has: $lost"
done

# The last word of each call of FUNCTION in FILE, once strings are left out:
# the Debian package that the configure or cpack names when it stops.
named() { # file function
  tr '\n' ' ' <"$1" | sed 's/"[^"]*"//g' | grep -oE "$2\([^)]*\)" | sed -E 's/.*[[:space:]]([^[:space:])]+)[[:space:]]*\)$/\1/'
}
recommends=$(grep -oE 'CPACK_DEBIAN_PACKAGE_RECOMMENDS "[^"]*"' "$source_dir/cmake/packaging.cmake" |
  sed -E 's/.*"(.*)"/\1/' | tr -d ' ' | tr ',' '\n')
{
  # The compiler, CMake and the build tool that the scripts configure with.
  printf '%s\n' g++ cmake ninja-build
  named "$source_dir/cmake/dependencies.cmake" tarnwell_need
  echo "$recommends"
} | sort -u >"$work/run.expected"
[ "$(wc -l <"$work/run.expected")" -ge 7 ] || fail "read too few needs: $(cat "$work/run.expected")"
if ! diff "$work/run.expected" "$work/run.sorted" >"$work/run.diff"; then
  fail "the run set (>) is not the plain build's needs and the package's Recommends (<): $(cat "$work/run.diff")"
fi

named "$source_dir/cmake/cpack_project.cmake" tarnwell_need_tool | sort -u >"$work/package.expected"
comm -13 "$work/run.sorted" "$work/package.sorted" >"$work/package.added"
if ! diff "$work/package.expected" "$work/package.added" >"$work/package.diff"; then
  fail "the package set adds (>) other than cpack's tools (<): $(cat "$work/package.diff")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "script/setup --print: run $(wc -l <"$work/run"), package $(wc -l <"$work/package"), test $(wc -l <"$work/test"), bench $(wc -l <"$work/bench") packages"
