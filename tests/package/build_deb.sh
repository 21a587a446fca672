#!/usr/bin/env bash
# Builds the Debian package of this build into OUT_DIR (emptied first), for
# the package tests that read it.
#
# usage: build_deb.sh CPACK CPACK_CONFIG OUT_DIR
set -euo pipefail

# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

cpack=$1
config=$2
out=$3

rm -rf "$out"
mkdir -p "$out"
if ! "$cpack" --config "$config" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  fail "cpack -G DEB"
  exit 1
fi
# cpack's staging folder is not part of the result.
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb
