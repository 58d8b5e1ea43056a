#!/usr/bin/env bash
# `cmake --install` lays the program out as a desktop program, and the launcher and the AppStream
# metadata it installs pass the desktop's own validators.
#   install_test.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/usr" >/dev/null
id=org.brantolo.Brantolo
expected="bin/brantolo
bin/brantolo-standin
share/applications/$id.desktop
share/brantolo/translations/brantolo_de.qm
share/brantolo/translations/brantolo_en.qm
share/brantolo/translations/brantolo_es.qm
share/brantolo/translations/brantolo_fr.qm
share/brantolo/translations/brantolo_it.qm
share/brantolo/translations/brantolo_sv.qm
share/doc/brantolo-standin/changelog.gz
share/doc/brantolo-standin/copyright
share/doc/brantolo/changelog.gz
share/doc/brantolo/copyright
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/brantolo-standin.1.gz
share/man/man1/brantolo.1.gz
share/metainfo/$id.metainfo.xml"
installed=$(cd "$work/usr" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files differ:"$'\n'"$installed"
[ -x "$work/usr/bin/brantolo" ] || fail "brantolo is not executable"

desktop-file-validate "$work/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$work/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -qx "Icon=$id" "$work/usr/share/applications/$id.desktop" || fail "the launcher names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$work/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata names another launcher"
grep -q '<image>[^<]*/docs/window-import.png</image>' "$work/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata shows no screenshot from docs/"

# Each picture is the size its folder says (the PNG header holds width and height).
for size in 48 256; do
  read -r w h < <(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' \
    "$work/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}px icon is ${w}x${h}"
done
# Each manual page is read by man without a warning and names every option its program lists.
for program in brantolo brantolo-standin; do
  page="$work/usr/share/man/man1/$program.1.gz"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man cannot read $program.1"
  [ -z "$warnings" ] || fail "man warns on $program.1: $warnings"
  options=$(QT_QPA_PLATFORM=offscreen "$work/usr/bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || fail "$program --help lists no option"
  source=$(zcat "$page")
  for option in $options; do
    grep -qF -- "${option//-/\\-}" <<<"$source" || fail "$program.1 does not describe $option"
  done
done
echo "install layout and desktop files: ok"
