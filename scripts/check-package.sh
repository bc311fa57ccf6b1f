#!/usr/bin/env bash
# Checks the Debian package of velmora as a distribution would take it: the desktop entry and the
# AppStream metainfo validate, lintian finds no error, every file a desktop needs is there and
# nothing lies outside /usr, the versions agree, and the programs run from the unpacked package
# (velmora-calc on a small table, velmora --version with no display).
# Usage: scripts/check-package.sh PACKAGE.deb
set -euo pipefail

deb="${1:?usage: $0 PACKAGE.deb}"
[ -f "$deb" ] || { echo "no package at $deb" >&2; exit 1; }
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

dpkg-deb -x "$deb" "$root"
version="$(dpkg-deb -f "$deb" Version)"
echo "package $(dpkg-deb -f "$deb" Package) $version ($(basename "$deb"))"

echo "-- desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/velmora.desktop" || fail "desktop entry"

echo "-- appstreamcli validate --no-net"
appstreamcli validate --no-net "$root/usr/share/metainfo/velmora.metainfo.xml" ||
  fail "AppStream metainfo"

echo "-- lintian (errors fail, every finding shown)"
status=0
findings="$(lintian --display-info --fail-on error "$deb" 2>&1)" || status=$?
grep -v 'running with root privileges is not recommended' <<<"$findings" || true
[ "$status" -eq 0 ] || fail "lintian reports errors"

echo "-- dependencies"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "$depends"
# The windows' libraries from shlibdeps (libqt6gui6 carries the X11 platform plugin), the CJK
# font of the figures and the fonts of the calculation sheet.
for package in libqt6widgets6 libqt6gui6 fonts-noto-cjk fonts-dejavu-core fonts-droid-fallback; do
  grep -q "\(^\|, \)$package\( \|,\|$\)" <<<"$depends" || fail "Depends lacks $package"
done

echo "-- file list"
listing="$(dpkg-deb -c "$deb" | awk '{print $6}')"
outside="$(grep -v -e '^\./$' -e '^\./usr/' <<<"$listing" || true)"
[ -z "$outside" ] || fail "files outside /usr: $outside"
required=(
  usr/bin/velmora
  usr/bin/velmora-calc
  usr/share/applications/velmora.desktop
  usr/share/metainfo/velmora.metainfo.xml
  usr/share/mime/packages/velmora.xml
  usr/share/man/man1/velmora.1.gz
  usr/share/man/man1/velmora-calc.1.gz
  usr/share/doc/velmora/copyright
  usr/share/doc/velmora/changelog.gz
  usr/share/icons/hicolor/scalable/apps/velmora.svg
  usr/share/icons/hicolor/scalable/mimetypes/application-x-velmora-design.svg
)
for size in 16 32 48 64 128 256; do
  required+=("usr/share/icons/hicolor/${size}x${size}/apps/velmora.png"
    "usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-velmora-design.png")
done
for file in "${required[@]}"; do
  grep -qx "\./$file" <<<"$listing" || fail "missing $file"
done
for png in "$root"/usr/share/icons/hicolor/*x*/*/*.png; do
  size="$(basename "$(dirname "$(dirname "$png")")")"
  actual="$(file -b "$png" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/p')"
  [ "$actual" = "$size" ] || fail "$png is $actual, not $size"
done

echo "-- the desktop entry's program, icon and file type"
entry="$root/usr/share/applications/velmora.desktop"
grep -qx 'Exec=velmora %f' "$entry" || fail "desktop entry does not start velmora with the file"
grep -qx 'Icon=velmora' "$entry" || fail "desktop entry names another icon"
grep -qx 'MimeType=application/x-velmora-design;' "$entry" || fail "desktop entry has no file type"
mime="$root/mime"
mkdir -p "$mime/mime/packages"
cp "$root/usr/share/mime/packages/velmora.xml" "$mime/mime/packages/"
XDG_DATA_DIRS="$mime" update-mime-database "$mime/mime"
printf '{\n    "format": "velmora-design",\n    "version": 1\n}\n' >"$root/K15+000.velmora"
cp "$root/K15+000.velmora" "$root/renamed.json"
for file in "$root/K15+000.velmora" "$root/renamed.json"; do
  type="$(XDG_DATA_HOME="$mime" XDG_DATA_DIRS="$mime:/usr/share" \
    gio info -a standard::content-type "$file" | sed -n 's/.*standard::content-type: //p')"
  [ "$type" = application/x-velmora-design ] || fail "$(basename "$file") is taken for $type"
done

echo "-- versions"
calc="$root/usr/bin/velmora-calc"
gui="$root/usr/bin/velmora"
[ "$("$calc" --version)" = "velmora-calc $version" ] || fail "velmora-calc --version: $("$calc" --version)"
gui_version="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$gui" --version)" ||
  fail "velmora --version failed"
[ "$gui_version" = "velmora $version" ] || fail "velmora --version: $gui_version"
release="$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' \
  "$root/usr/share/metainfo/velmora.metainfo.xml" | head -n 1)"
[ "$release" = "$version" ] || fail "newest metainfo release is $release, the package $version"
changelog="$(gzip -dc "$root/usr/share/doc/velmora/changelog.gz" | sed -n '1s/^velmora (\([^)]*\)).*/\1/p')"
[ "$changelog" = "$version" ] || fail "newest changelog entry is $changelog, the package $version"
for page in velmora velmora-calc; do
  header="$(gzip -dc "$root/usr/share/man/man1/$page.1.gz" | grep '^\.TH ')"
  grep -q "^\.TH ${page^^} \"1\" .* \"$page $version\"" <<<"$header" ||
    fail "manual page $page(1) is not of version $version: $header"
done

echo "-- velmora-calc from the unpacked package"
expected=$'No,skewAngle,LS,LX,message\n1,0,5.34883720930233,6.21621621621622,'
actual="$(printf 'No,skewAngle\n1,0\n' | "$calc" culvert-length)" || fail "velmora-calc failed"
[ "$actual" = "$expected" ] || fail "velmora-calc wrote: $actual"

if [ "$failures" -ne 0 ]; then
  echo "package check: $failures failure(s)" >&2
  exit 1
fi
echo "package check passed"
