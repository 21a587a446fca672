# Sourced by the shell tests: a work folder that is removed at exit, and
# fail, which reports a fault and counts it, so that one run names every
# fault it finds; a test ends with `[ "$failures" -eq 0 ] || exit 1`.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
