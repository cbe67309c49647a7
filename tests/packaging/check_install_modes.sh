#!/usr/bin/env bash
# Installs with `cmake --install` and builds the Debian package, under the umasks 000, 022, 027
# and 077, and fails unless every folder is 0755, every program 0755 and every other file 0644
# each time: a folder or file others can write to would let them put a plugin or a language
# file where the program loads it from, and one they cannot read keeps them from the program.
# The packages must be the same bytes under every umask, the manual pages, the copyright and the
# changelog installed by both, and the installed programs must carry no RUNPATH (Qt and ICU
# are in the system's folders).
# Usage: check_install_modes.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

programs=(usr/bin/kvintor-lng usr/lib/kvintor-calculator/kvintor-calculator)
documents=(usr/share/man/man1/kvintor-calculator.1.gz usr/share/man/man1/kvintor-lng.1.gz
  usr/share/doc/kvintor-calculator/copyright usr/share/doc/kvintor-calculator/changelog.gz)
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

entries=0
for mask in 000 022 027 077; do
  root="$work/root-$mask"
  (umask $mask &&
    DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1) ||
    { cat "$work/install.log"; exit 1; }
  while read -r mode path; do
    check_mode "cmake --install under umask $mask" "$path" "$mode"
    entries=$((entries + 1))
  done < <(cd "$root" && find usr -printf '%M %p\n')
  for file in "${programs[@]}" "${documents[@]}"; do
    [[ -f "$root/$file" ]] || {
      echo "cmake --install installed no $file" >&2
      failures=$((failures + 1))
    }
  done

  (umask $mask &&
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package-$mask" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; exit 1; }
  package=$(ls "$work/package-$mask"/*.deb)
  # dpkg-deb -c prints: MODE OWNER SIZE DATE TIME PATH [-> TARGET]
  while read -r mode _ _ _ _ path _; do
    check_mode "the package under umask $mask" "$path" "$mode"
    entries=$((entries + 1))
  done < <(dpkg-deb -c "$package")
  if [[ $mask != 000 ]] && ! cmp -s "$work/package-000"/*.deb "$package"; then
    echo "the package built under umask $mask differs from the one built under 000" >&2
    failures=$((failures + 1))
  fi
done

package=$(ls "$work/package-000"/*.deb)
listing=$(dpkg-deb -c "$package")
for file in "${programs[@]}" "${documents[@]}"; do
  grep -q " [.]/$file\$" <<<"$listing" || {
    echo "the package holds no $file" >&2
    failures=$((failures + 1))
  }
done
dpkg -x "$package" "$work/unpacked"
"$here/check_runpaths.sh" --none "$work/root-000" "$work/unpacked" || failures=$((failures + 1))

((failures == 0)) || exit 1
echo "PASS: $entries installed and packaged entries under four umasks, folders and programs 0755,"
echo "  files 0644, one package"
