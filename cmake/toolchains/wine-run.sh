#!/bin/sh
# Runs a cross-built Windows program under Wine: CMake's emulator for the Windows build.
#   wine-run.sh PREFIX PROGRAM [ARGUMENT...]   run PROGRAM in the Wine prefix PREFIX
#   wine-run.sh PREFIX --init                  only fill the prefix (once) and start its session
set -eu
WINEPREFIX=$1
shift
# No debug channels, and no prompts to install Mono or Gecko, which our programs never need.
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
mkdir -p "$WINEPREFIX"

# The wineserver and the services its session starts (wineboot, winedevice) inherit the
# output of the wine process that started them and hold the caller's pipe open until the
# server ends: a test would then take seconds instead of a tenth. So the first caller starts
# both detached, under a lock: the server, lingering 10 s after the last program, and the
# session, whose first start also fills a new prefix (some 20 s; bounded here). Neither may
# inherit the lock.
(
  flock 9
  if wineserver -p10 </dev/null >/dev/null 2>&1 9>&-; then
    timeout 300 wine wineboot.exe --init </dev/null >"$WINEPREFIX.log" 2>&1 9>&- || {
      cat "$WINEPREFIX.log" >&2
      echo "wine-run.sh: starting Wine in $WINEPREFIX failed or took over 5 minutes" >&2
      exit 1
    }
  fi
) 9>"$WINEPREFIX.lock"

[ "${1-}" = --init ] && exit 0
exec wine "$@"
