#!/usr/bin/env bash
# Plants marker DLLs (planted_dll.cpp) beside the Windows program, unpacked with its Lang folder,
# and beside a floor program with one window, and runs both under Wine with the markers' names
# native first: Wine's loader then looks for them in the program's folder first, as Windows does
# for any DLL that is no KnownDLL. The floor is only shown and closed: what it loads is Wine's own
# doing, which no program can change. The program is shown, opens its About window (the version
# read from its record), follows the link to a stand-in browser, closes the window and ends by
# its menu. The test fails if a planted DLL was loaded in the program's folder that was not
# loaded in the floor's.
# Usage: check_planted_dlls.sh PREFIX WINTEXT PROGRAM ENGLISH_LNG FLOOR PLANTED_FOLDER
set -euo pipefail
source "$(dirname "$0")/../x_session.sh" "$0" "$@"
source "$(dirname "$0")/wine_session.sh" "$1" "$2"
program=$3
english=$4
floor=$5
planted=$6

names=$(cd "$planted" && ls -- *.dll | sed 's/[.]dll$//' | paste -sd, -)
[[ -n "$names" ]] || fail "no DLLs to plant in $planted"
overrides="$WINEDLLOVERRIDES;$names=n,b"
# +loaddll names every DLL a process loads and whence, for the message when the test fails.
run_planted() { # FOLDER EXE LOG
  (cd "$1" && WINEDLLOVERRIDES=$overrides WINEDEBUG=+loaddll exec wine "$2") </dev/null >"$3" 2>&1
}
# The planted DLLs loaded in a folder, one "name: programs" line each.
loaded_in() {
  local marker
  for marker in "$1"/*.dll.loaded; do
    [[ -e "$marker" ]] || continue
    echo "$(basename "$marker" .loaded): $(sort -u "$marker" | paste -sd' ' -)"
  done
}

mkdir -p "$work/floor" "$work/app/Lang"
cp "$floor" "$work/floor/floor.exe"
cp "$program" "$work/app/kvintor-calculator.exe"
cp "$english" "$work/app/Lang/"
cp "$planted"/*.dll "$work/floor/"
cp "$planted"/*.dll "$work/app/"

title='Kvintor Calculator'
run_planted "$work/floor" floor.exe "$work/floor.log" &
pid=$!
wintext wait "$title" '*' 30 || fail "the floor's window did not appear; Wine said: $(cat "$work/floor.log")"
window=$(main_window) || fail "the floor's window did not appear on the X display"
xdotool key alt+F4
expect_clean_exit "Alt+F4 on the floor's window"
wintext gone "$title" '*' 10 || fail "the floor's window stayed"

use_stand_in_browser

run_planted "$work/app" kvintor-calculator.exe "$work/program.log" &
pid=$!
wintext wait "$title" '*' 30 ||
  fail "no window titled \"$title\" appeared; Wine said: $(cat "$work/program.log")"
window=$(main_window) || fail "the main window did not appear on the X display"
xdotool key alt+i
about_title='Informace o programu'
wintext wait "$about_title" '*' 10 || fail "Alt+I opened no About window"
about=$(dump "$about_title")
expect_line "$about" "^child .* text=Verze : 1[.]0[.]1$" "the version label"
read -r x y < <(sed -n 's/^child .* rect=\([-0-9]*\),\([-0-9]*\),\([0-9]*\)x\([0-9]*\) text=kvintor[.]example[.]org$/\1 \2 \3 \4/p' <<<"$about" |
  awk '{print $1 + int($3 / 2), $2 + int($4 / 2)}')
[[ -n "${x:-}" ]] || fail "no link \"kvintor.example.org\" to click"
activate "$(xdotool search --onlyvisible --name "^$about_title\$" | head -n 1)"
xdotool mousemove "$x" "$y" click 1
expect_opened 'http://kvintor.example.org/'
xdotool key Return
wintext gone "$about_title" '*' 10 || fail "Enter did not close the About window"
activate "$window"
xdotool key --delay 150 alt+s k
expect_clean_exit "Alt+S, K"

floor_loaded=$(loaded_in "$work/floor")
program_loaded=$(loaded_in "$work/app")
echo "Planted DLLs the floor loaded: ${floor_loaded:-none}"
echo "Planted DLLs the program's folder gave: ${program_loaded:-none}"
extra=$(comm -23 <(sed 's/:.*//' <<<"$program_loaded" | sort) <(sed 's/:.*//' <<<"$floor_loaded" | sort) |
  sed '/^$/d')
[[ -z "$extra" ]] || fail "the program loaded planted DLLs that the floor did not: $(paste -sd' ' - <<<"$extra")
Wine's loads from the program's folder:
$(grep -i 'Loaded .*app\\\\' "$work/program.log" || true)"
echo "PASS: the program loaded no DLL from its folder that Wine does not load for any window"
