#!/usr/bin/env bash
# cpack -G DEB without file or without dpkg-shlibdeps (dpkg-dev) on PATH:
# it must stop before it writes a package, naming the Debian package to
# install, rather than fail with a bare message or write a .deb with no
# Depends.
#
# usage: deb_tools_test.sh CPACK CPACK_CONFIG
set -uo pipefail

cpack=$1
config=$2
# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

# program | the Debian package the message must name
cases=(
  "file|file"
  "dpkg-shlibdeps|dpkg-dev"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r hidden package <<<"$entry"
  # Every program on PATH but the hidden one.
  bin=$work/bin-$hidden
  mkdir -p "$bin"
  IFS=: read -ra folders <<<"$PATH"
  for folder in "${folders[@]}"; do
    for tool in "$folder"/*; do
      name=${tool##*/}
      [ "$name" = "$hidden" ] || [ -e "$bin/$name" ] || ln -s "$tool" "$bin/$name"
    done
  done
  out=$work/out-$hidden
  PATH=$bin "$cpack" --config "$config" -G DEB -B "$out" >"$work/log" 2>&1
  status=$?
  [ "$status" -ne 0 ] || fail "without $hidden: cpack succeeded"
  tr -s ' \n' '  ' <"$work/log" | grep -qF "needs $hidden to compute the package's Depends: on Debian or Ubuntu, install $package" ||
    fail "without $hidden: cpack does not say to install $package: $(tail -5 "$work/log")"
  if compgen -G "$out/*.deb" >/dev/null; then
    fail "without $hidden: cpack wrote $(ls "$out"/*.deb)"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "cpack -G DEB names the package for each missing tool and writes nothing"
