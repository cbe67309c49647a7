#!/usr/bin/env bash
# Drives the index position window of the real Windows program under Wine on a private X server
# under openbox as a user would, reading its windows back through wintext: Alt+S, P opens it
# with the focus in its box; a typed position shows its owner; closed, it comes back by the
# mouse with its text and its box focused; Alt+J, N turns it English with the main window; it
# goes and comes back with the minimized main window; Alt+F, E ends the program.
# Usage: drive_windows_position.sh PREFIX WINTEXT PROGRAM ENGLISH_LNG
set -euo pipefail
source "$(dirname "$0")/../x_session.sh" "$0" "$@"
source "$(dirname "$0")/wine_session.sh" "$1" "$2"
program=$3
english=$4

mkdir -p "$work/app/Lang"
cp "$program" "$work/app/kvintor-calculator.exe"
cp "$english" "$work/app/Lang/"
start_program

# expect_texts TITLE WHAT TEXT...: polls the window until each text is one of its children's.
expect_texts() {
  local title=$1 what=$2 state missing
  shift 2
  for _ in $(seq 30); do
    state=$(wintext dump "$title" '*' || true)
    missing=
    for text in "$@"; do
      grep -Fxq -- "$text" < <(sed -n 's/^child .* text=//p' <<<"$state") || missing+=" \"$text\""
    done
    [[ -z "$missing" ]] && return 0
    sleep 0.1
  done
  fail "$what: \"$title\" lacks$missing; the windows read:
$state"
}
x_window() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }

czech='Pozice v indexu'
activate "$window"
xdotool key --delay 150 alt+s p
wintext wait "$czech" '*' 10 || fail "Alt+S, P opened no index position window"
position=$(dump "$czech")
expect_line "$position" "^top .* appwindow=0 ownervisible=0 " \
  "the index position window, its owner hidden, no task-bar style"
expect_texts "$czech" "at first" 'Pozice v indexu :' 'Záznam v animaci :' 'High Detail' 109
# The focus is in the box, its "0" selected: typed digits replace it.
activate "$(x_window "$czech")"
xdotool type --delay 80 23456
expect_texts "$czech" "after typing 23456" 23456 222 'Low Detail' 27 23430 23494

# Closed by the close box's keys, then opened again with the mouse: "Soubor" at the left of the
# bar, its first item just below.
xdotool key alt+F4
wintext gone "$czech" '*' 10 || fail "Alt+F4 did not close the index position window"
wintext wait 'Kvintor Calculator' '*' 1 || fail "Alt+F4 closed the main window too"
activate "$window"
xdotool mousemove --window "$window" 15 8 click 1
sleep 0.5
xdotool mousemove_relative 0 22 click 1
wintext wait "$czech" '*' 10 || fail "the mouse did not open the index position window again"
expect_texts "$czech" "shown again" 23456 222 'Low Detail' 27 23430 23494
activate "$(x_window "$czech")"
xdotool type --delay 80 35000
expect_texts "$czech" "after typing 35000" 35000 400 'Human and Equipment' 1 35174

activate "$window"
xdotool key --delay 150 alt+j n
wintext wait 'Index position' '*' 10 || fail "Alt+J, N did not turn the window English"
expect_texts 'Index position' "in English" 'Index position :' 'Entry in animation :' \
  'Human and Equipment' 35174

xdotool windowminimize "$window"
wintext gone 'Index position' '*' 10 ||
  fail "the index position window stayed shown beside the minimized main window"
activate "$window"
wintext wait 'Index position' '*' 10 ||
  fail "restoring the main window did not show the index position window"

activate "$window"
xdotool key --delay 150 alt+f e
expect_clean_exit "Alt+F, E"
echo "PASS: the Windows program's index position window opened by keys and the mouse, showed" \
  "the owner of 23456 and 35000, came back with its text, turned English, went with the" \
  "minimized main window, and the program ended with exit code 0"
