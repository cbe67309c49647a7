#!/usr/bin/env bash
# Sets up, checks the formatting, builds and runs every test: the suite in a normal build, again
# under a Turkish locale (case-insensitive comparisons must ignore only ASCII case), and again in
# a second build tree with AddressSanitizer and UndefinedBehaviorSanitizer; then what the Windows
# build has so far, cross-built with MinGW-w64 and run under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
KVINTOR_SETUP_WINDOWS=1 source "$root/scripts/setup.sh"

jobs=$(nproc)

ensure_locale() {
  locale -a 2>/dev/null | grep -qix 'tr_TR.utf8' && return 0
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" sed -i 's/^# *\(tr_TR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^tr_TR.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'tr_TR.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
}

echo "== Formatting of the tracked C++ files (.clang-format)"
git -C "$root" ls-files -z '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run -Werror)

echo "== Normal build"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build-test" -j "$jobs"
ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs"

echo "== The same suite under the Turkish locale"
ensure_locale
LC_ALL=tr_TR.UTF-8 LANG=tr_TR.UTF-8 \
  ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs" -E '^packaging[.]'

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
# Set for the build too: test discovery runs the instrumented test programs.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVINTOR_SANITIZE=ON
cmake --build "$root/build-sanitize" -j "$jobs"
ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" -E '^packaging[.]'

echo "== Windows cross build under Wine"
cmake -S "$root" -B "$root/build-win64" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  --toolchain "$root/cmake/toolchains/mingw-w64-x86_64.cmake"
cmake --build "$root/build-win64" -j "$jobs"
# Under load Wine now and then fails to start a test program at all (no output, seen once in
# several hundred runs); a test that fails again is a real failure.
ctest --test-dir "$root/build-win64" --output-on-failure -j "$jobs" --repeat until-pass:2
