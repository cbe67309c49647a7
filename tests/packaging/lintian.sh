#!/usr/bin/env bash
# Builds the Debian package and runs Debian's own checker on it: fails on any error or warning
# (the notes it calls information and pedantry pass). An override would have to sit in the
# package, with its reason; there is none.
# Usage: lintian.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
package=$(ls "$work"/package/*.deb)
status=0
lintian --fail-on error,warning --display-info "$package" >"$work/lintian.log" 2>&1 || status=$?
# As root, which CI is, lintian says so on every run; that line is no finding.
grep -v '^running with root privileges is not recommended!$' "$work/lintian.log" || true
if ((status != 0)); then
  echo "FAIL: lintian found errors or warnings in $(basename "$package") (status $status)" >&2
  exit 1
fi
echo "PASS: lintian finds no error and no warning in $(basename "$package")"
