#!/usr/bin/env bash
# Runs dll_search_probe.exe in its folder, beside the planted WINMM.DLL, with Wine told to take
# a native WINMM first wherever the search finds one (as Windows takes any DLL that is no
# KnownDLL), and fails unless the probe got the system's.
# Usage: run_dll_search_probe.sh PREFIX PROBE
set -euo pipefail
prefix=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
"$here/../../../cmake/toolchains/wine-run.sh" "$prefix" --init
export WINEPREFIX=$prefix WINEDEBUG=-all LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winmm=n,b"
cd "$(dirname "$probe")"
rm -f winmm.dll.loaded
status=0
wine "$(basename "$probe")" </dev/null || status=$?
if [[ -e winmm.dll.loaded ]]; then
  echo "FAIL: the planted WINMM.DLL was loaded" >&2
  exit 1
fi
exit "$status"
