#!/usr/bin/env bash
# Validates the AppStream metadata as built and installed, and the source with
# a screenshot address and the built releases filled in, so the screenshots a
# build leaves out without TARNWELL_SCREENSHOT_URL are checked too. Pedantic:
# the one remark allowed is the upper case of the reverse-DNS id.
#
# usage: metainfo_test.sh BUILT_METAINFO SOURCE_METAINFO
set -euo pipefail

built=$1
source=$2
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

validate() { # file
  local report
  report=$(appstreamcli validate --no-net --pedantic --no-color "$1" 2>&1) || {
    echo "$report" >&2
    fail "appstreamcli validate --pedantic $1"
    return
  }
  # Issue lines read "X: id:line: tag ..."; every tag but the id's case fails.
  local issues
  issues=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v ' cid-contains-uppercase-letter ' || true)
  if [ -n "$issues" ]; then
    echo "$report" >&2
    fail "appstreamcli validate --pedantic $1 reports more than the id's upper case"
  fi
}

validate "$built"
grep -q '<release ' "$built" || fail "no releases in $built"
# The id must stay the file name, as software centres look it up by name.
filled=$work/$(basename "$source")
sed -n '/<releases>/,/<\/releases>/p' "$built" >"$work/releases"
sed -e 's|@TARNWELL_SCREENSHOT_URL@|https://tarnwell.example|g' \
  -e "/@TARNWELL_RELEASES@/{r $work/releases" -e 'd}' "$source" >"$filled"
grep -q '<screenshot' "$filled" || fail "no screenshots in $source"
validate "$filled"
# Each screenshot must be one of the repository's own pictures.
repository=$(dirname "$source")/..
while IFS= read -r picture; do
  [ -f "$repository/$picture" ] || fail "screenshot $picture is not in the repository"
done < <(sed -n 's|.*<image>@TARNWELL_SCREENSHOT_URL@/\(.*\)</image>.*|\1|p' "$source")
[ "$failures" -eq 0 ] || exit 1
