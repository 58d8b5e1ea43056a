#!/usr/bin/env bash
# Debian's package checker reports neither an error nor a warning on the packages that CPack makes
# (as scripts/package does): brantolo and brantolo-standin.
#   lintian_test.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack" >&2; exit 1; }
debs=("$work"/package/*.deb)
[ ${#debs[@]} -eq 2 ] || { echo "FAIL: cpack made ${#debs[@]} packages, not 2" >&2; exit 1; }
for deb in "${debs[@]}"; do
  report=$(lintian --no-cfg --fail-on error,warning "$deb" 2>&1) ||
    { grep -v '^running with root privileges' <<<"$report"; echo "FAIL: lintian warns on $(basename "$deb")" >&2; exit 1; }
  echo "lintian on $(basename "$deb"): no error, no warning"
done
