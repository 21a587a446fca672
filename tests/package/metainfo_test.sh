#!/usr/bin/env bash
# Validates the AppStream metadata as built and installed, and the source with
# a screenshot address filled in, so the screenshots a build leaves out without
# TARNWELL_SCREENSHOT_URL are checked too.
#
# usage: metainfo_test.sh BUILT_METAINFO SOURCE_METAINFO
set -euo pipefail

built=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
appstreamcli validate --no-net --strict "$built" || status=1
# The id must stay the file name, as software centres look it up by name.
filled=$work/$(basename "$source")
sed 's|@TARNWELL_SCREENSHOT_URL@|https://tarnwell.example|g' "$source" >"$filled"
grep -q '<screenshot' "$filled" || { echo "FAIL: no screenshots in $source" >&2; status=1; }
appstreamcli validate --no-net --strict "$filled" || status=1
# Each screenshot must be one of the repository's own pictures.
repository=$(dirname "$source")/..
while IFS= read -r picture; do
  [ -f "$repository/$picture" ] || { echo "FAIL: screenshot $picture is not in the repository" >&2; status=1; }
done < <(sed -n 's|.*<image>@TARNWELL_SCREENSHOT_URL@/\(.*\)</image>.*|\1|p' "$source")
exit "$status"
