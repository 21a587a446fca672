#!/usr/bin/env bash
# The scripts a newcomer meets, called wrongly (a --help, a word too many, a
# missing value): each prints its one usage line on standard error, exits 2
# and runs nothing: no install, no configure, no build, no folder made.
# script/run is not here: it hands its words to the window, whose own usage
# answers them.
#
# usage: script_usage_test.sh SOURCE_DIR
set -uo pipefail

source_dir=$1

# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

# A PATH on which anything that installs, builds or starts a server only
# writes down that it was run.
stubs=$work/stubs
mkdir "$stubs"
for tool in apt-get sudo dpkg-query locale-gen cmake ctest cpack fc-cache hyperfine Xvfb git; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$work/runs" >"$stubs/$tool"
  chmod +x "$stubs/$tool"
done

# script|its words, split at blanks (none: nothing given)
cases=(
  "setup|--help"
  "setup|--print run extra"
  "package|--help"
  "test|--help"
  "test|--quick extra"
  "bench|--help"
  "bench|--display"
  "bench|build extra"
  "pictures|--help"
  "pictures|docs"
  "make-deb|--help"
  "make-deb|"
)
calls=$work/calls
mkdir "$calls"
for entry in "${cases[@]}"; do
  script=${entry%%|*}
  words=${entry#*|}
  what="script/$script $words"
  : >"$work/runs"
  # shellcheck disable=SC2086 # the words, split as a shell splits them
  (cd "$calls" && PATH=$stubs:$PATH "$source_dir/script/$script" $words >"$work/out" 2>"$work/err")
  status=$?
  [ "$status" -eq 2 ] || fail "$what: exit status $status, not 2"
  [ ! -s "$work/out" ] || fail "$what: wrote to standard output: $(head -3 "$work/out")"
  if [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -q "^usage: script/$script\b" "$work/err"; then
    fail "$what: not one usage line: $(head -3 "$work/err")"
  fi
  [ ! -s "$work/runs" ] || fail "$what: ran $(head -3 "$work/runs")"
  [ -z "$(ls -A "$calls")" ] || fail "$what: made $(ls -A "$calls")"
  rm -rf "${calls:?}"/* "$calls"/.[!.]* 2>/dev/null
done

[ "$failures" -eq 0 ] || exit 1
echo "${#cases[@]} wrong calls of the scripts, each answered by its usage"
