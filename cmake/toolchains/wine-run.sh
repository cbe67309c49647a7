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
# Wine takes the encoding of Unix file names from the locale: under the POSIX locale a name such
# as "č.lng" is not read back whole. The programs get UTF-8 whatever the caller's shell has set.
LC_ALL=C.UTF-8
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES LC_ALL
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

# Under load Wine now and then fails to start a program at all: it ends with an error and no
# output (seen once in several hundred runs). That case alone is run once more, and says so; a
# program that wrote anything, or ended well, is never run again. Both streams still pass
# through as they come, each to its own (stdout may be a program's result), and a copy of each
# is kept to tell whether there was any.
seen=$(mktemp -d)
trap 'rm -rf "$seen"' EXIT
run() {
  {
    {
      code=0
      wine "$@" 3>&- 4>&- || code=$?
      echo "$code" >"$seen/status"
    } 2>&1 >&4 4>&- | tee "$seen/stderr" >&2 3>&- 4>&-
  } 4>&1 | tee "$seen/stdout"
  status=$(cat "$seen/status")
}
run "$@"
if [ "$status" -ne 0 ] && [ ! -s "$seen/stdout" ] && [ ! -s "$seen/stderr" ]; then
  first=$status
  run "$@"
  echo "wine-run.sh: $1 ended with status $first and no output at all, a known failure of" \
    "Wine's start-up, and was run once more" >&2
fi
exit "$status"
