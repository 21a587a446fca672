#!/usr/bin/env bash
# The user's documents against the calculators table: every calculator's
# word and tab caption written in each, and every count of calculators or
# tabs in their prose ("three tabs", "the other two tabs") the table's.
# Usage: docs_test.sh CALCULATOR_WORDS DOCUMENT...
set -u
. "$(dirname "$0")/../checks.sh"
table=$("$1")
shift
count=$(sed -n 's/^count //p' <<<"$table")
numbers=(zero one two three four five six seven eight nine ten eleven twelve)

# A number as written, a word or digits, as a number; empty when it is none.
value() {
  local word=${1,,}
  [[ $word =~ ^[0-9]+$ ]] && { echo "$word"; return; }
  for k in "${!numbers[@]}"; do
    [ "${numbers[$k]}" = "$word" ] && { echo "$k"; return; }
  done
}

for document in "$@"; do
  name=$(basename "$document")
  # One line of plain text: manual pages lose their escapes and fonts, the
  # metainfo its tags, so that a count wrapped over two lines is read whole.
  text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\(.."//g' -e 's/<[^>]*>/ /g' "$document" |
    tr '\n' ' ' | tr -s ' ')
  while IFS=' ' read -r kind entry; do
    [ "$kind" = count ] && continue
    grep -qwF -- "$entry" <<<"$text" || fail "$name does not name the $kind \"$entry\""
  done <<<"$table"
  # "N tabs", "N calculators"; after "other" one of them is left out.
  while read -r phrase; do
    words=($phrase)
    n=${#words[@]}
    said=$(value "${words[$((n - 2))]}")
    [ -n "$said" ] || continue
    expected=$count
    [ "$n" -ge 3 ] && [ "${words[0],,}" = other ] && expected=$((count - 1))
    [ "$said" -eq "$expected" ] ||
      fail "$name says \"$phrase\": the table has $count calculators, one tab each"
  done < <(grep -oiE '(other )?[[:alnum:]]+[ -](tabs|calculators)\b' <<<"$text")
done
[ "$failures" -eq 0 ] || exit 1
echo "the documents name ${count} calculators as the table does"
