#!/usr/bin/env bash
# The .deb that CPack makes depends on the Debian runtime packages and, unpacked with dpkg-deb,
# answers on the command line and starts offscreen without writing anything beside itself.
#   package_test.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6xml6 libcurl4 zlib1g libcpp-httplib0.11 libxlsxwriter4 \
               qt6-qpa-plugins fonts-liberation2 qt6-translations-l10n; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] || fail "Depends lacks $package: $depends"
done
contents=$(dpkg-deb -c "$deb")
grep -q ' ./usr/bin/brantolo$' <<<"$contents" || fail "no usr/bin/brantolo in the package"
for language in de en es fr it sv; do
  grep -q " ./usr/share/brantolo/translations/brantolo_$language.qm\$" <<<"$contents" ||
    fail "no usr/share/brantolo/translations/brantolo_$language.qm in the package"
done
for doc in copyright changelog.gz; do
  grep -q " ./usr/share/doc/brantolo/$doc\$" <<<"$contents" || fail "no usr/share/doc/brantolo/$doc in the package"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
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
