# Sourced by the shell tests: a work folder that is removed at exit, and
# fail, which reports a fault and counts it, so that one run names every
# fault it finds; a test ends with `[ "$failures" -eq 0 ] || exit 1`. A
# test that starts servers sets its own EXIT trap, which removes $work too.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# Waits up to $1 tenths of a second for the command after it to succeed.
within() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
