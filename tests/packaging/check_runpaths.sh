#!/usr/bin/env bash
# Fails when an ELF program or library under the given folders has a RUNPATH or RPATH entry
# that names no fixed folder: an empty entry or "." is the folder the program is started from,
# any other relative entry a folder below it, where whoever controls that folder can put a
# library the program then loads. Entries must be absolute or start with $ORIGIN.
# With --none, any RUNPATH or RPATH at all fails (installed programs need none).
# Usage: check_runpaths.sh [--none] FOLDER... (each FOLDER must hold kvintor-calculator)
set -euo pipefail

none=false
if [[ ${1-} == --none ]]; then
  none=true
  shift
fi

failures=0
for folder in "$@"; do
  checked=0
  found_program=false
  while IFS= read -r -d '' file; do
    [[ $(head -c 4 "$file" | od -An -tx1 | tr -d ' \n') == 7f454c46 ]] || continue
    checked=$((checked + 1))
    [[ $(basename "$file") == kvintor-calculator ]] && found_program=true
    # Lines such as: 0x...1d (RUNPATH)  Library runpath: [a:b]
    while IFS= read -r line; do
      kind=${line#*(}
      kind=${kind%%)*}
      value=${line#*: [}
      value=${value%]}
      if $none; then
        echo "$file: $kind [$value], where none is needed" >&2
        failures=$((failures + 1))
        continue
      fi
      # A trailing ":" would be lost to read's splitting; mark the ends first.
      IFS=: read -r -a entries <<<"$value:end"
      unset 'entries[${#entries[@]}-1]'
      for entry in "${entries[@]}"; do
        if [[ $entry != /* && $entry != '$ORIGIN' && $entry != '$ORIGIN/'* ]]; then
          echo "$file: $kind [$value] holds the entry \"$entry\", which depends on the current folder" >&2
          failures=$((failures + 1))
          break
        fi
      done
    done < <(readelf -d "$file" | grep -E '\((RUNPATH|RPATH)\)' || true)
  done < <(find "$folder" -type f -perm -u+x -print0)
  echo "$folder: $checked ELF files checked"
  $found_program || {
    echo "$folder: no kvintor-calculator found: wrong folder?" >&2
    failures=$((failures + 1))
  }
done
((failures == 0)) || exit 1
echo "PASS: no RUNPATH or RPATH entry depends on the current folder"
