#!/usr/bin/env bash
# The committed .clang-format over every C++ source, as a reviewer runs it.
# Usage: format_test.sh CLANG_FORMAT SOURCE_DIR; without clang-format the
# test is skipped (exit 77).
set -u
if [ -z "$1" ] || ! command -v "$1" >/dev/null; then
  echo "skipped: clang-format is not installed"
  exit 77
fi
cd "$2" || exit 1
mapfile -t sources < <(find core cli face ui app tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) | sort)
[ "${#sources[@]}" -gt 0 ] || { echo "no sources found"; exit 1; }
"$1" --dry-run -Werror "${sources[@]}" || exit 1
echo "${#sources[@]} sources formatted as .clang-format says"
