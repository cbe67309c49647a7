#!/usr/bin/env bash
# Sets up the Windows cross build, builds it for size in its own tree (build-windows/) and
# writes kvintor-calculator-<version>-win64.zip there: both executables stripped, the shipped
# language files and a README. Fails, and says why, rather than pack an incomplete zip.
# One commit gives the same zip, byte for byte, in any folder, at any time and under any umask:
# its entries and the executables' PE time stamp carry the commit's time, or SOURCE_DATE_EPOCH
# when set (packaging/win32/pack_zip.cmake).
#
# For size (-Os), not speed: nothing in the programs is speed-bound, and the goal is small
# executables. At -O3 kvintor-lng.exe grows by a quarter, to over 1 MB: with the string code
# inlined, the linker takes the C++ library's out-of-line copy from its string-stream object,
# and the streams come with it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
KVINTOR_SETUP_WINDOWS=1 source "$root/scripts/setup.sh"

build="$root/build-windows"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DKVINTOR_BUILD_TESTS=OFF \
  --toolchain "$root/cmake/toolchains/mingw-w64-x86_64.cmake"
# Listed first, not piped: grep -q stops reading at its match, and pipefail would then report
# ninja's broken pipe as a missing target.
targets=$(ninja -C "$build" -t targets all)
if ! grep -q '^kvintor_windows_zip:' <<<"$targets"; then
  echo "build-windows.sh: this source tree does not build kvintor-calculator.exe for Windows" \
    "yet, so there is no zip to make." >&2
  exit 1
fi
cmake --build "$build" -j "$(nproc)" --target kvintor_windows_zip

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip="$build/kvintor-calculator-$version-win64.zip"
[[ -f "$zip" ]] || { echo "build-windows.sh: $zip was not written" >&2; exit 1; }
echo
unzip -l "$zip"
echo "Written: $zip"
echo "Try it under Wine: unzip it into a folder, then run 'wine kvintor-calculator.exe' in the"
echo "folder kvintor-calculator-$version-win64 there."
