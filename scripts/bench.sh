#!/usr/bin/env bash
# Sets up, builds in Release and runs every benchmark: the language-file reader against inih,
# kvintor-lng's conversions to PO and XLIFF and back, the language switch in the real main
# window, and the real program's start-up time and peak memory on Xvfb against a minimal Qt
# window; then the Windows program's start-up under Wine against a minimal Win32 window,
# cross-built in a tree of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
KVINTOR_SETUP_WINDOWS=1 source "$root/scripts/setup.sh"

build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVINTOR_BUILD_BENCH=ON \
  -DKVINTOR_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"

echo "== Language-file reader"
"$build/bench/language_file_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo "== Language file to PO and XLIFF and back"
"$build/bench/lng_exchange_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo "== Language switch"
"$build/bench/language_switch_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo "== Start-up and memory"
"$root/bench/startup/run_startup.sh" "$build" "${KVINTOR_STARTUP_RUNS:-21}"

echo "== Windows start-up under Wine"
windows_build="$root/build-bench-win64"
# Built as scripts/build-windows.sh builds the zip: for size.
cmake -S "$root" -B "$windows_build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DKVINTOR_BUILD_BENCH=ON \
  -DKVINTOR_BUILD_TESTS=OFF --toolchain "$root/cmake/toolchains/mingw-w64-x86_64.cmake"
cmake --build "$windows_build" -j "$(nproc)"
"$root/bench/startup/win32/run_startup.sh" "$build" "$windows_build" \
  "${KVINTOR_WINDOWS_STARTUP_RUNS:-31}"
