#!/bin/sh
# Runs a cross-built Windows program under Wine with no display at all: in a prefix whose
# graphics driver is Wine's null driver, windows, controls, menus and messages are real, and
# nothing is drawn anywhere. For the tests of the windows, which need no X server then. The mark
# that the driver is set lies inside the prefix, so that a prefix made anew is set again.
#   wine-run-windowless.sh PREFIX PROGRAM [ARGUMENT...]
#   wine-run-windowless.sh PREFIX --init     only fill the prefix (once) and set its driver
set -eu
prefix=$1
shift
here=$(dirname "$0")
# Never the caller's display, also while the prefix is filled.
unset DISPLAY WAYLAND_DISPLAY

if [ ! -e "$prefix/windowless.stamp" ]; then
  "$here/wine-run.sh" "$prefix" --init
  (
    flock 9
    if [ ! -e "$prefix/windowless.stamp" ]; then
      WINEPREFIX=$prefix WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\Drivers' \
        /v Graphics /d null /f </dev/null >/dev/null 2>&1 9>&-
      # The desktop process read the driver when it started: a new session reads it again.
      WINEPREFIX=$prefix wineserver -k 9>&- || true
      touch "$prefix/windowless.stamp"
    fi
  ) 9>"$prefix.lock"
fi

[ "${1-}" = --init ] && exit 0
exec "$here/wine-run.sh" "$prefix" "$@"
