#!/usr/bin/env bash
# Checks the Debian package of this build (made by build_deb.sh): its control
# fields and contents, then unpacks it and runs the programs from there, so a
# package that only works next to the build tree fails here.
#
# usage: deb_test.sh DEB_DIR VERSION EXPECTED_SHEET WINDOW(0|1)
set -euo pipefail

deb_dir=$1
version=$2
expected=$3
window=$4

# shellcheck source=../checks.sh
source "$(dirname "$0")/../checks.sh"

arch=$(dpkg --print-architecture)
deb=$deb_dir/tarnwell_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
  echo "FAIL: no tarnwell_${version}_${arch}.deb; cpack made: $(ls "$deb_dir")" >&2
  exit 1
fi

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tarnwell ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Recommends)" = "fonts-wine, qt6-wayland" ] || fail "Recommends is '$(field Recommends)'"
# Computed from the binaries, so the C++ runtime must be there, and Qt with the window.
depends=$(field Depends)
needed=(libc6 libstdc++6)
if [ "$window" = 1 ]; then
  needed+=(libqt6widgets6 libxcb1)
fi
for library in "${needed[@]}"; do
  tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF "$library" ||
    fail "Depends lacks $library: '$depends'"
done

# Everything under /usr and owned by root.
dpkg-deb --contents "$deb" >"$work/contents"
if awk '{ print $6 }' "$work/contents" | grep -vE '^\./(usr/.*)?$'; then
  fail "files outside /usr"
fi
not_root=$(awk '$2 != "root/root"' "$work/contents")
[ -z "$not_root" ] || fail "files not owned by root: $not_root"

root=$work/root
dpkg-deb -x "$deb" "$root"
files=(
  usr/bin/tarnwell-cli
  usr/share/man/man1/tarnwell-cli.1.gz
  usr/share/doc/tarnwell/copyright
  usr/share/doc/tarnwell/changelog.gz
  usr/share/doc/tarnwell/README.md.gz
  usr/share/lintian/overrides/tarnwell
)
if [ "$window" = 1 ]; then
  files+=(
    usr/bin/tarnwell
    usr/share/man/man1/tarnwell.1.gz
    usr/share/applications/org.tarnwell.Tarnwell.desktop
    usr/share/metainfo/org.tarnwell.Tarnwell.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/org.tarnwell.Tarnwell.svg
  )
fi
for file in "${files[@]}"; do
  [ -f "$root/$file" ] || fail "package lacks /$file"
done
# Debian's machine-readable copyright, with the licence the project states.
copyright=$root/usr/share/doc/tarnwell/copyright
if [ -f "$copyright" ]; then
  head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format: $(head -n 1 "$copyright")"
  grep -qx 'License: Expat' "$copyright" || fail "copyright names no 'License: Expat'"
fi

for program in "$root"/usr/bin/*; do
  # An RPATH could point into the build tree and hide a missing library.
  if readelf --dynamic "$program" | grep -qE 'RPATH|RUNPATH'; then
    fail "$(basename "$program") carries an RPATH"
  fi
done

# Run from an unrelated folder, so nothing is found next to the build tree.
cd "$work"
if ! LC_ALL=C "$root/usr/bin/tarnwell-cli" series 1000 2200 >"$work/sheet"; then
  fail "unpacked tarnwell-cli series 1000 2200 exited with an error"
fi
diff -u "$expected" "$work/sheet" >&2 || fail "unpacked tarnwell-cli printed another sheet"
shown=$("$root/usr/bin/tarnwell-cli" --version) || true
[ "$shown" = "tarnwell-cli $version" ] || fail "unpacked tarnwell-cli --version says '$shown'"

if [ "$window" = 1 ]; then
  desktop=$root/usr/share/applications/org.tarnwell.Tarnwell.desktop
  # The menu entry must start the packaged program and find the packaged icon.
  exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -1)
  [ -x "$root/usr/bin/${exec_line%% *}" ] || fail "desktop Exec '$exec_line' is not a packaged program"
  icon=$(sed -n 's/^Icon=//p' "$desktop" | head -1)
  if [ -z "$icon" ] || ! find "$root/usr/share/icons/hicolor" -name "$icon.*" 2>/dev/null | grep -q .; then
    fail "desktop Icon '$icon' is not in the packaged hicolor theme"
  fi
  # As installed: the metainfo's launchable must name the packaged desktop file.
  appstreamcli validate-tree --no-net --strict "$root" >&2 || fail "appstreamcli validate-tree"

  # The icon theme's PNG fallbacks beside the SVG, each of its folder's size.
  for size in 16 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [ ! -f "$png" ]; then
      fail "package lacks the ${size} px icon /${png#"$root"/}"
      continue
    fi
    shown=$(file --brief "$png")
    [[ "$shown" == "PNG image data, $size x $size, "* ]] || fail "${size}x${size} icon is '$shown'"
  done

  # The window stays open until closed, so the timeout ending it is success;
  # any other end (a crash, a missing library, quitting by itself) is not.
  status=0
  QT_QPA_PLATFORM=offscreen timeout 2 "$root/usr/bin/tarnwell" >"$work/window.log" 2>&1 || status=$?
  if [ "$status" -ne 124 ]; then
    cat "$work/window.log" >&2
    fail "unpacked tarnwell ended with status $status instead of staying open"
  fi
else
  echo "This build has no window program: its checks are skipped."
fi

if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "tarnwell_${version}_${arch}.deb: ok"
