#!/usr/bin/env bash
# Builds a package twice from the same source, in two copies of it in different folders, at
# different times, under different umasks and time zones, the way the README builds it, and
# fails unless the two are the same bytes.
#   deb: configure in Release, build, cpack (README, "Installing")
#   zip: scripts/build-windows.sh
# Both builds take the time the scripts would take from the source checked out
# (cmake/KvintorSourceDate.cmake): the copies have no git history of their own.
# Usage: reproducible.sh SOURCE_DIR deb|zip
set -euo pipefail
source_dir=$(cd "$1" && pwd)
kind=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# copy_source DEST: the tracked and new files of the tree, without its build folders.
copy_source() {
  mkdir -p "$1"
  if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
      (cd "$source_dir" && tar cf - --no-recursion --null -T -) | tar xf - -C "$1"
  else
    (cd "$source_dir" &&
      find . \( -path './build*' -o -path ./.git -o -path ./.cache \) -prune -o -type f -print0 |
      tar cf - --no-recursion --null -T -) | tar xf - -C "$1"
  fi
}

cat >"$work/epoch.cmake" <<EOF
include("$source_dir/cmake/KvintorSourceDate.cmake")
kvintor_source_date_epoch(epoch "$source_dir")
message("\${epoch}")
EOF
SOURCE_DATE_EPOCH=$(cmake -P "$work/epoch.cmake" 2>&1)
export SOURCE_DATE_EPOCH

# build COPY: prints the package's path
build() {
  local copy=$1
  case $kind in
    deb)
      cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKVINTOR_BUILD_TESTS=OFF >&2
      cmake --build "$copy/build" >&2
      cpack --config "$copy/build/CPackConfig.cmake" -B "$copy/build/package" >&2
      ls "$copy"/build/package/*.deb
      ;;
    zip)
      "$copy/scripts/build-windows.sh" >&2
      ls "$copy"/build-windows/*.zip
      ;;
    *) fail "unknown kind $kind" ;;
  esac
}

first_copy="$work/a"
second_copy="$work/a-second-folder/with/a/longer/path"
copy_source "$first_copy"
copy_source "$second_copy"
log="$work/build.log"
start=$SECONDS
first=$( (umask 022 && TZ=UTC build "$first_copy") 2>"$log") || { cat "$log"; fail "the first build failed"; }
first_time=$((SECONDS - start))
sleep 1 # a later second for the second build, whatever the first took
start=$SECONDS
second=$( (umask 000 && TZ=Pacific/Kiritimati build "$second_copy") 2>"$log") ||
  { cat "$log"; fail "the second build failed"; }
second_time=$((SECONDS - start))
echo "built $(basename "$first") twice: ${first_time} s and ${second_time} s"

if ! cmp -s "$first" "$second"; then
  # Say where they differ: how many bytes, which entries, which files in them.
  echo "$(cmp -l "$first" "$second" | wc -l) bytes differ, the first at (offset, octal bytes):"
  cmp -l "$first" "$second" | head -5
  mkdir -p "$work/x1" "$work/x2"
  case $kind in
    deb)
      dpkg-deb -R "$first" "$work/x1/root"
      dpkg-deb -R "$second" "$work/x2/root"
      diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") || true
      ;;
    zip)
      (cd "$work/x1" && unzip -q "$first")
      (cd "$work/x2" && unzip -q "$second")
      diff <(unzip -Z -l "$first" | tail -n +2) <(unzip -Z -l "$second" | tail -n +2) || true
      ;;
  esac
  diff -r "$work/x1" "$work/x2" || true
  fail "two builds of the same source gave different ${kind}s"
fi
echo "PASS: the same $kind, byte for byte, from two folders, times, umasks and time zones"
