#!/usr/bin/env bash
# The manual page of tarnwell-cli must render without warnings and say what
# --help says: the same call forms, calculators with their texts, the fields
# each calculator reads, and options.
#
# usage: man_help_test.sh TARNWELL_CLI MAN_PAGE
set -euo pipefail

cli=$1
page=$2
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns about $page: $warnings"

help=$("$cli" --help)
# One long line per paragraph and no hyphenation, so phrases can be found whole.
rendered=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou -rLL=1000n -rHY=0 "$page" 2>/dev/null |
  sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]\{1,\}/ /g')
section() { awk -v name="$1" '$0 == name { on = 1; next } /^[A-Z][A-Z ]+$/ { on = 0 } on' <<<"$rendered"; }
synopsis=$(section SYNOPSIS)
calculators=$(section CALCULATORS)

# Call forms: "usage: X" and the indented lines under it, until the blank line.
while IFS= read -r form; do
  grep -qxF -- "$form" <<<"$synopsis" || fail "SYNOPSIS lacks '$form'"
done < <(sed -n -e '/^$/q' -e 's/^usage: //' -e 's/^[[:space:]]*//' -e 'p' <<<"$help")
forms_help=$(sed -n '/^$/q;p' <<<"$help" | grep -c .)
forms_man=$(grep -c . <<<"$synopsis")
[ "$forms_help" = "$forms_man" ] || fail "$forms_help call forms in --help, $forms_man in SYNOPSIS"

# Calculator lines: "  NAME  TEXTn ...  description, description"; a name
# is lower case with hyphens, a field any number.
count=0
while IFS= read -r line; do
  count=$((count + 1))
  call=$(sed -E 's/^ +([a-z][a-z-]*) +((TEXT[0-9]+ ?)+).*/\1 \2/; s/ +$//' <<<"$line")
  grep -qxF -- "$call" <<<"$calculators" || fail "CALCULATORS lacks the entry '$call'"
  name=${call%% *}
  # The paragraph under the entry must name every field that --help names.
  entry=$(awk -v call="$call" '$0 == call { on = 1; next } on && /^$/ { exit } on' <<<"$calculators")
  description=$(sed -E 's/^ +[a-z][a-z-]* +(TEXT[0-9]+ ?)+ +//' <<<"$line")
  IFS=',' read -ra items <<<"$description"
  for item in "${items[@]}"; do
    item=$(sed -E 's/^ +//; s/ +$//' <<<"$item")
    grep -qiF -- "$item" <<<"$entry" || fail "CALCULATORS: $name does not mention '$item'"
  done
done < <(grep -E '^ +[a-z][a-z-]* +TEXT[0-9]' <<<"$help")
[ "$count" -gt 0 ] || fail "no calculator lines found in --help"
entries=$(grep -cE '^[a-z][a-z-]* TEXT[0-9]' <<<"$calculators" || true)
# A line for every calculator: as many as --tab has tabs ("0, 1 or 2").
tabs=$(sed -n 's/^--tab N selects tab N (\(.*\)) .*/\1/p' <<<"$help" | grep -oE '[0-9]+' | wc -l)
[ "$count" = "$tabs" ] || fail "$count calculator lines in --help, $tabs tabs"
[ "$count" = "$entries" ] || fail "$count calculators in --help, $entries in CALCULATORS"

options_help=$(grep -oE -- '--[a-z]+' <<<"$help" | sort -u)
options_man=$(section OPTIONS | grep -oE -- '^--[a-z]+' | sort -u)
[ "$options_help" = "$options_man" ] ||
  fail "options differ: --help has $(echo $options_help), OPTIONS has $(echo $options_man)"

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$page") agrees with --help"
