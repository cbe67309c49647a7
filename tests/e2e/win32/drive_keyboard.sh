#!/usr/bin/env bash
# Drives the real Windows program under Wine with the keyboard alone, as a user without a mouse
# does: 7, Tab (which focuses the first class and picks nothing) and Space (which picks it) give
# 770 and 879, read back through wintext. Then Alt+I opens the About window, whose links another
# process reads through MSAA as links with a default action.
# Usage: drive_keyboard.sh PREFIX WINTEXT ACCESSIBLE_LINKS PROGRAM
set -euo pipefail
source "$(dirname "$0")/../x_session.sh" "$0" "$@"
source "$(dirname "$0")/wine_session.sh" "$1" "$2"
accessible_links=$3
program=$4

mkdir -p "$work/app"
cp "$program" "$work/app/kvintor-calculator.exe"
start_program

# expect_state WHAT RESULTS CLASS: polls until the main window shows them, or fails.
expect_state() {
  local state
  for _ in $(seq 30); do
    state=$(dump "$title")
    [[ "$(results "$state")" == "$2" && "$(checked_class "$state")" == "$3" ]] && return 0
    sleep 0.1
  done
  fail "$1: expected the results \"$2\" and the class \"$3\"; the windows read:
$state"
}

edit_text() { sed -n 's/^child .* class=Edit .* text=//p' <<<"$1" | head -n 1; }
# Wine gives the window the keyboard a moment after the window manager activated it.
sleep 0.5
xdotool type --delay 80 7
for _ in $(seq 30); do
  [[ "$(edit_text "$(dump "$title")")" == 7 ]] && break
  sleep 0.1
done
[[ "$(edit_text "$(dump "$title")")" == 7 ]] || fail "typing 7 did not reach the number:
$(dump "$title")"
xdotool key Tab
expect_state "after 7 and Tab" "0 0" ""
xdotool key space
expect_state "after Space" "770 879" "High Detail"

xdotool key alt+i
about_title='Informace o programu'
wintext wait "$about_title" '*' 10 || fail "Alt+I opened no About window"
links=$(timeout 60 wine "$accessible_links" "$about_title" </dev/null | tr -d '\r') ||
  fail "the About window could not be read through MSAA"
for host in kvintor.example.org animace.example.net; do
  grep -qx "link Jump $host" <<<"$links" ||
    fail "the link $host does not read as a link with the action Jump; MSAA read:
$links"
done
[[ "$(grep -c '^link ' <<<"$links")" == 2 ]] || fail "more than the two links read as links:
$links"

activate "$(xdotool search --onlyvisible --name "^$about_title\$" | head -n 1)"
xdotool key Return
wintext gone "$about_title" '*' 10 || fail "Enter did not close the About window"
activate "$window"
xdotool key --delay 150 alt+s k
expect_clean_exit "Alt+S, K"
echo "PASS: 7, Tab and Space gave 770 and 879 with no mouse; the About links read as links"
