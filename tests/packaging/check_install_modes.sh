#!/usr/bin/env bash
# Installs with `cmake --install` and builds the Debian package, both under umask 000, and
# fails unless every folder is 0755, every program 0755 and every other file 0644: a folder or
# file others can write to would let them put a plugin or a language file where the program
# loads it from. The installed programs must also carry no RUNPATH (Qt and ICU are in the
# system's folders).
# Usage: check_install_modes.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

programs=(usr/bin/kvintor-lng usr/lib/kvintor-calculator/kvintor-calculator)
failures=0

# check_mode WHAT PATH MODE: MODE as ls prints it, e.g. drwxr-xr-x
check_mode() {
  local what=$1 path=$2 mode=$3 expected
  path=${path#./}
  path=${path%/}
  case $mode in
    d*) expected=drwxr-xr-x ;;
    l*) return 0 ;; # a link's own mode is never used
    *) expected=-rw-r--r-- ;;
  esac
  local program
  for program in "${programs[@]}"; do
    [[ $path == "$program" ]] && expected=-rwxr-xr-x
  done
  if [[ $mode != "$expected" ]]; then
    echo "$what: $path is $mode instead of $expected" >&2
    failures=$((failures + 1))
  fi
}

umask 000

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }
entries=0
while read -r mode path; do
  check_mode "cmake --install" "$path" "$mode"
  entries=$((entries + 1))
done < <(cd "$work/root" && find usr -printf '%M %p\n')

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
package=$(ls "$work"/package/*.deb)
# dpkg-deb -c prints: MODE OWNER SIZE DATE TIME PATH [-> TARGET]
while read -r mode _ _ _ _ path _; do
  check_mode "the package" "$path" "$mode"
  entries=$((entries + 1))
done < <(dpkg-deb -c "$package")

for program in "${programs[@]}"; do
  [[ -f "$work/root/$program" ]] || {
    echo "cmake --install installed no $program" >&2
    failures=$((failures + 1))
  }
done
dpkg -x "$package" "$work/unpacked"
"$here/check_runpaths.sh" --none "$work/root" "$work/unpacked" || failures=$((failures + 1))

((failures == 0)) || exit 1
echo "PASS: $entries installed and packaged entries, folders and programs 0755, files 0644"
