#!/usr/bin/env bash
# The two .deb that CPack makes depend on the Debian runtime packages (the stand-in's web-server
# library only the stand-in's) and, unpacked with dpkg-deb, answer on the command line and start
# offscreen without writing anything beside themselves.
#   package_test.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/brantolo_*.deb)
standin=$(ls "$work"/package/brantolo-standin_*.deb)
has() {  # has <Depends field> <package>
  [[ ", $1," == *", $2 "* || ", $1," == *", $2,"* ]]
}
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6xml6 libcurl4 zlib1g libxlsxwriter4 \
               qt6-qpa-plugins fonts-liberation2 qt6-translations-l10n; do
  has "$depends" "$package" || fail "Depends lacks $package: $depends"
done
# The stand-in and its web-server library come in a package of their own.
! has "$depends" libcpp-httplib0.11 || fail "the program's package pulls in the stand-in's library: $depends"
has "$(dpkg-deb -f "$standin" Depends)" libcpp-httplib0.11 || fail "the stand-in's package lacks libcpp-httplib0.11"
contents=$(dpkg-deb -c "$deb")
for file in bin/brantolo share/man/man1/brantolo.1.gz share/doc/brantolo/copyright share/doc/brantolo/changelog.gz; do
  grep -q " ./usr/$file\$" <<<"$contents" || fail "no usr/$file in the package"
done
for language in de en es fr it sv; do
  grep -q " ./usr/share/brantolo/translations/brantolo_$language.qm\$" <<<"$contents" ||
    fail "no usr/share/brantolo/translations/brantolo_$language.qm in the package"
done
! grep -q 'standin' <<<"$contents" || fail "the program's package holds the stand-in"
standinContents=$(dpkg-deb -c "$standin")
for file in bin/brantolo-standin share/man/man1/brantolo-standin.1.gz share/doc/brantolo-standin/copyright \
            share/doc/brantolo-standin/changelog.gz; do
  grep -q " ./usr/$file\$" <<<"$standinContents" || fail "no usr/$file in the stand-in's package"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$standin" "$root"
bin="$root/usr/bin"
chmod a-w "$bin"
before=$(ls -la "$bin")
# The program runs as a user would: a home and a runtime folder of its own, no settings.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
run() {
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_RUNTIME_DIR="$work/runtime" "$@"
}

version=$(run "$bin/brantolo" --version) || fail "--version failed"
[ "$version" = "brantolo 0.31" ] || fail "--version said: $version"
# No display at all (the environment names none): both answers come without a window.
usage=$(run "$bin/brantolo" --help) || fail "--help failed"
grep -q -- '--version' <<<"$usage" || fail "--help lists no --version: $usage"
# The unpacked program finds its translations in its share folder: German asked, German told.
english=$(run env LANG=C "$bin/brantolo" --help | grep -- '--check-start')
german=$(run env LANG=de_DE.UTF-8 "$bin/brantolo" --help | grep -- '--check-start')
[ -n "$german" ] && [ "$german" != "$english" ] || fail "--help is not German under LANG=de_DE.UTF-8: $german"
run env QT_QPA_PLATFORM=offscreen timeout 60 "$bin/brantolo" --check-start >"$work/start.log" 2>&1 ||
  { cat "$work/start.log"; fail "the unpacked program did not start offscreen"; }
run "$bin/brantolo-standin" --help >/dev/null || fail "the unpacked stand-in does not run"
after=$(ls -la "$bin")
[ "$before" = "$after" ] || fail "something was written beside the program"
echo "package $(basename "$deb"): ok"
