#!/usr/bin/env bash
# CHANGELOG.md, the package's changelog made from it and the metainfo's
# releases must name the same releases, newest first, and the newest must be
# the project version.
#
# usage: changelog_test.sh VERSION CHANGELOG_MD CHANGELOG_GZ [METAINFO]
set -euo pipefail

version=$1
source=$2
packaged=$3
metainfo=${4:-}

# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

# "VERSION DATE" per release, newest first.
sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\1 \2/p' "$source" >"$work/source"
[ -s "$work/source" ] || fail "$source names no release"
newest=$(head -n 1 "$work/source" | cut -d' ' -f1)
[ "$newest" = "$version" ] || fail "the newest release in $source is '$newest', the project version $version"
# Newest first: each version above the next one.
sort -V -r -u -k1,1 "$work/source" | cmp -s - "$work/source" ||
  fail "$source is not newest first with each version once: $(cut -d' ' -f1 "$work/source" | xargs)"

# The package's changelog in Debian's format, read by dpkg's own parser.
zcat "$packaged" >"$work/changelog"
dpkg-parsechangelog -l "$work/changelog" --format rfc822 --all -S Version >"$work/debian_versions" ||
  fail "dpkg-parsechangelog cannot read $packaged"
cut -d" " -f1 "$work/source" | diff -u - <(sed "/^$/d" "$work/debian_versions") >&2 ||
  fail "the packaged changelog's versions differ from $source"
debian_date=$(dpkg-parsechangelog -l "$work/changelog" -S Date)
newest_date=$(head -n 1 "$work/source" | cut -d' ' -f2)
[ "$(date -u -d "$debian_date" +%F)" = "$newest_date" ] ||
  fail "the packaged changelog dates the newest release '$debian_date', $source $newest_date"

if [ -n "$metainfo" ]; then
  sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$metainfo" >"$work/releases"
  diff -u "$work/source" "$work/releases" >&2 || fail "the metainfo's releases differ from $source"
  items=$(grep -c '^- ' "$source")
  li=$(sed -n '/<releases>/,/<\/releases>/p' "$metainfo" | grep -c '<li>')
  [ "$items" = "$li" ] || fail "$items items in $source, $li in the metainfo's releases"
fi

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "$version: $(wc -l <"$work/source") release(s), the same in the changelog${metainfo:+ and the metainfo}"
