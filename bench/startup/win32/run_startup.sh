#!/usr/bin/env bash
# Start-up time of the Windows program under Wine on Xvfb, from its start to the first map of
# its window, interleaved with the floor (one window, one STATIC label) built twice: plain, and
# with the program's manifest (common controls 6, which the program must ask for: that floor is
# the goal's), and the ratios of the medians. The wineserver and the session's desktop are
# started once and kept across the runs, as on a desktop where Wine already runs; all programs
# pay the same process start.
# Usage: run_startup.sh LINUX_BENCH_BUILD WINDOWS_BENCH_BUILD [RUNS]
#   (launch_and_wait comes from the Linux build, the .exe files from the Windows one)
set -euo pipefail
linux_build=$(realpath "$1")
windows_build=$(realpath "$2")
runs=${3:-31}
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)

if [[ -z "${KVINTOR_BENCH_INNER:-}" ]]; then
  export KVINTOR_BENCH_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
export WINEPREFIX=$windows_build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
"$source_dir/cmake/toolchains/wine-run.sh" "$WINEPREFIX" --init
# A session may keep another display's desktop: this one starts its own, detached.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p </dev/null >/dev/null 2>&1
wine "$windows_build/tools/kvintor-lng.exe" --help </dev/null >/dev/null 2>&1

# launch_and_wait starts a program without arguments: one small script each.
launcher() {
  printf '#!/bin/sh\ncd "%s" && exec wine "%s"\n' "$(dirname "$2")" "$2" >"$work/$1"
  chmod +x "$work/$1"
  echo "$1=$work/$1"
}
floors=$windows_build/bench/startup/win32
programs=("$(launcher floor "$floors/floor_program.exe")"
  "$(launcher floor_cc6 "$floors/floor_program_cc6.exe")")
program=$windows_build/src/app/kvintor-calculator.exe
if [[ -f "$program" ]]; then
  mkdir -p "$work/app/Lang"
  cp "$program" "$work/app/"
  cp "$source_dir/Lang/"*.lng "$work/app/Lang/"
  programs+=("$(launcher kvintor "$work/app/kvintor-calculator.exe")")
else
  echo "No $program yet: timing the floor alone."
fi

"$linux_build/bench/startup/launch_and_wait" "$runs" "${programs[@]}" | tee "$work/result"
awk '$1 == "floor" {floor = $3} $1 == "floor_cc6" {floorCc6 = $3} $1 == "kvintor" {ours = $3}
  END {if (floor && floorCc6 && ours) {
    printf "kvintor / floor_cc6: %.2f (goal: at most 1.15)\n", ours / floorCc6
    printf "kvintor / floor: %.2f (floor_cc6 / floor: %.2f)\n", ours / floor, floorCc6 / floor}}' \
  "$work/result"
