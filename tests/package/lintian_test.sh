#!/usr/bin/env bash
# The package must pass lintian with its pedantic and informational tags on:
# any tag it prints is a failure (the program's deliberate spellings are in
# the package's own override file).
#
# usage: lintian_test.sh DEB_DIR   (where script/make-deb wrote the package)
set -euo pipefail

# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

debs=("$1"/*.deb)
[ -f "${debs[0]}" ] || { fail "no .deb in $1"; exit 1; }

status=0
report=$(lintian --pedantic -I "${debs[@]}" 2>&1) || status=$?
# Tag lines read "X: package: tag ..."; lintian's remarks (that it runs as
# root, for one) are not tags.
tags=$(grep -E '^[EWIPXCO]: ' <<<"$report" || true)
if [ -n "$tags" ] || [ "$status" -ne 0 ]; then
  echo "$report" >&2
  fail "lintian --pedantic -I reports the above (status $status)"
  exit 1
fi
echo "lintian --pedantic -I: nothing to report"
