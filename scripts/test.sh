#!/usr/bin/env bash
# Sets up, checks the formatting, builds and runs every test: the suite in a normal build, again
# under a Turkish locale (case-insensitive comparisons must ignore only ASCII case), and again in
# a second build tree with AddressSanitizer and UndefinedBehaviorSanitizer; then the Windows
# build, cross-built with MinGW-w64 and run under Wine. A failed set-up, formatting check or
# build stops at once; failed tests do not stop the later stages. The last line counts the tests
# of all stages, "N passed, M failed"; the exit status is 0 only when none failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
KVINTOR_SETUP_WINDOWS=1 source "$root/scripts/setup.sh"

jobs=$(nproc)
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

ensure_locale() {
  locale -a 2>/dev/null | grep -qix 'tr_TR.utf8' && return 0
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" sed -i 's/^# *\(tr_TR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^tr_TR.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'tr_TR.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
}

# The C++ files of the source tree: git's list in a clone, or, in a tree unpacked from a source
# archive, every file outside hidden folders and build trees (folders holding a CMakeCache.txt).
source_files() {
  if [[ -e "$root/.git" ]]; then
    git -C "$root" ls-files -z '*.cpp' '*.h'
  else
    (cd "$root" && find . -mindepth 1 -type d \
      \( -name '.*' -o -exec test -e '{}/CMakeCache.txt' \; \) -prune -o \
      -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
  fi
}

# run_tests STAGE COMMAND...: runs CTest by that command, keeping its results for the summary.
# Every test has a time limit of its own; the default here is for any that has none.
stages=()
run_tests() {
  local stage=$1
  shift
  stages+=("$stage")
  "$@" --output-on-failure -j "$jobs" --timeout 300 \
    --output-junit "$results/${#stages[@]}.xml" || true
}

# attribute NAME FILE: the first value of that attribute in CTest's JUnit file, the test suite's.
attribute() { grep -o -m1 -E "(^|[[:space:]])$1=\"[0-9]+\"" "$2" | tr -dc 0-9; }

echo "== Formatting of the C++ files (.clang-format)"
source_files | (cd "$root" && xargs -0 clang-format --dry-run -Werror)

echo "== Normal build"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build-test" -j "$jobs"
run_tests "normal build" ctest --test-dir "$root/build-test"

echo "== The same suite under the Turkish locale"
ensure_locale
run_tests "Turkish locale" env LC_ALL=tr_TR.UTF-8 LANG=tr_TR.UTF-8 \
  ctest --test-dir "$root/build-test" -E '^packaging[.]'

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
# Set for the build too: test discovery runs the instrumented test programs.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVINTOR_SANITIZE=ON
cmake --build "$root/build-sanitize" -j "$jobs"
run_tests "sanitizers" ctest --test-dir "$root/build-sanitize" -E '^packaging[.]'

echo "== Windows cross build under Wine"
cmake -S "$root" -B "$root/build-win64" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  --toolchain "$root/cmake/toolchains/mingw-w64-x86_64.cmake"
cmake --build "$root/build-win64" -j "$jobs"
run_tests "Windows under Wine" ctest --test-dir "$root/build-win64"

echo "== Summary"
passed=0
failed=0
for i in "${!stages[@]}"; do
  file="$results/$((i + 1)).xml"
  if [[ -s "$file" ]]; then
    stage_failed=$(attribute failures "$file")
    stage_skipped=$(($(attribute skipped "$file") + $(attribute disabled "$file")))
    stage_passed=$(($(attribute tests "$file") - stage_failed - stage_skipped))
  else
    # CTest itself failed: no test ran.
    stage_passed=0 stage_failed=1 stage_skipped=0
  fi
  echo "${stages[i]}: $stage_passed passed, $stage_failed failed, $stage_skipped skipped"
  sed -n 's/^\s*<testcase name="\([^"]*\)".* status="fail".*/  failed: \1/p' "$file" 2>/dev/null
  passed=$((passed + stage_passed))
  failed=$((failed + stage_failed))
done
echo "$passed passed, $failed failed"
((failed == 0))
