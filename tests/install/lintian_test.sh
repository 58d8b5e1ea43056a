#!/usr/bin/env bash
# Debian's package checker reports no error on the .deb that CPack makes (as scripts/package does).
#   lintian_test.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack" >&2; exit 1; }
deb=$(ls "$work"/package/*.deb)
# Errors fail; warnings (no manual page) are shown.
lintian --no-cfg --fail-on error "$deb" 2>&1 | grep -v '^running with root privileges' || true
lintian --no-cfg --fail-on error "$deb" >/dev/null 2>&1 || { echo "FAIL: lintian reports an error" >&2; exit 1; }
echo "lintian on $(basename "$deb"): no error"
