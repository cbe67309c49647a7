#!/usr/bin/env bash
# Drives the real Windows program under Wine on a private X server under openbox as a user
# would, with real keys and the mouse, and reads its windows back through wintext: digits and a
# class picked by mouse and arrow keys change the results; a pasted "12a" shows the error box,
# which Enter closes; Alt+I opens the About window, owned by a hidden window, whose link reaches
# a stand-in browser, which a click on the main window puts behind it, which goes and comes back
# with the minimized main window, and whose Ok closes it; Alt+J, N switches to English.lng's
# texts, and back; Alt+S, K ends the program with exit code 0.
# Usage: drive_windows_program.sh PREFIX WINTEXT PROGRAM ENGLISH_LNG
set -euo pipefail
source "$(dirname "$0")/../x_session.sh" "$0" "$@"
source "$(dirname "$0")/wine_session.sh" "$1" "$2"
program=$3
english=$4

# As a user unpacks it: the program with its Lang folder, nothing else.
mkdir -p "$work/app/Lang"
cp "$program" "$work/app/kvintor-calculator.exe"
cp "$english" "$work/app/Lang/"

use_stand_in_browser

start_program
first=$(dump "$title")
main_handle=$(top_handle "$first")
# The error box has the same title (the application's); the main window's class tells them apart.
main_class=$(awk '$1 == "top" {sub(/^class=/, "", $4); print $4; exit}' <<<"$first")
main_dump() { dump "$title" "$main_class"; }

# The text of the number's edit box (the first) from a dump.
edit_text() { sed -n 's/^child .* class=Edit .* text=//p' <<<"$1" | head -n 1; }
# The centre of a control's rectangle (screen coordinates), or its left end (for a radio
# button, its circle): "x y".
control_point() {
  sed -n "s/^child .* rect=\([-0-9]*\),\([-0-9]*\),\([0-9]*\)x\([0-9]*\) text=$2\$/\1 \2 \3 \4/p" \
    <<<"$1" | head -n 1 |
    awk -v left="${3:-}" '{ if (left != "") print $1 + 6, $2 + int($4 / 2);
      else print $1 + int($3 / 2), $2 + int($4 / 2) }'
}
click_at() { xdotool mousemove "$1" "$2" click 1; }

# expect_state WHAT EDIT RESULTS CLASS: polls the main window until it shows that edit text,
# those results and that checked class (empty: none), or fails with what it showed.
expect_state() {
  local state
  for _ in $(seq 30); do
    state=$(main_dump)
    [[ "$(edit_text "$state")" == "$2" && "$(results "$state")" == "$3" &&
      "$(checked_class "$state")" == "$4" ]] && return 0
    sleep 0.1
  done
  fail "$1: expected the number \"$2\", the results \"$3\" and the class \"$4\"; the windows read:
$state"
}

# Start: the designed Czech texts, the number 0, no class, both results 0.
expect_line "$first" "^top $main_handle .* owner=0x0+ visible=1 .* text=Kvintor Calculator$" \
  "the main window"
for text in 'Číslo animace :' 'První pozice animace :' 'Poslední pozice animace :'; do
  expect_line "$first" "^child .* class=Static .* text=$text$" "the label \"$text\""
done
expect_line "$first" " button=groupbox .* text= Typ animace : $" "the class group's caption"
for class in 'High Detail' 'Low Detail' 'Human and Equipment'; do
  expect_line "$first" " button=radio checked=0 .* text=$class$" "the class \"$class\", unchecked"
done
expect_state "at start" 0 "0 0" ""

# Wine keeps a menu in the process that made it, so wintext cannot read the bar; "Info" at the
# right end is read from the picture instead: text in the bar's last sixth, none between it and
# "Jazyk".
holds_text() {
  local width height
  import -window "$window" "$work/window.png"
  read -r width height < <(identify -format '%w %h' "$work/window.png")
  convert "$work/window.png" -crop "$((width * ($2 - $1) / 100))x14+$((width * $1 / 100))+2" \
    +repage -colorspace gray -format '%[fx:minima < 0.5]' info:
}
[[ "$(holds_text 84 100)" == 1 && "$(holds_text 45 82)" == 0 ]] ||
  fail "\"Info\" is not at the right end of the menu bar"

# A class picked with the mouse, for the number 0; then the arrow keys move the pick.
read -r x y < <(control_point "$first" 'Human and Equipment' left)
[[ -n "${x:-}" ]] || fail "no radio button \"Human and Equipment\" to click"
activate "$window"
click_at "$x" "$y"
expect_state "after clicking Human and Equipment" 0 "-35000 -34826" "Human and Equipment"
xdotool key --delay 100 Up Up
expect_state "after two Up keys" 0 "0 109" "High Detail"

# Back to the number with Shift+Tab: the edit box's text is selected, and typed digits replace it.
xdotool key shift+Tab
xdotool type --delay 80 12
expect_state "after typing 12" 12 "1320 1429" "High Detail"
# Letters and a minus sign are swallowed as they are typed.
xdotool type --delay 80 'a-'
expect_state "after typing a letter and a minus" 12 "1320 1429" "High Detail"

# A pasted "12a" over the selected text: the error box, with the application's title.
printf '12a' | xclip -selection clipboard -quiet >/dev/null 2>&1 &
clipboard_owner=$!
at_exit+=("kill $clipboard_owner 2>/dev/null")
sleep 0.3
xdotool key --delay 80 End shift+Home shift+Insert
wintext wait "$title" '#32770' 10 || fail "pasting 12a showed no message box"
box=$(dump "$title" '#32770')
expect_line "$box" "^child .* class=Static .* text='12a' is not a valid integer value[.]$" \
  "the error box's message"
expect_line "$box" "^child .* class=Button .* text=OK$" "the error box's OK button"
box_handle=$(top_handle "$box")
box_window=$(xdotool search --onlyvisible --name "^$title\$" | grep -vx "$window" | head -n 1) ||
  fail "the error box has no window on the X display"
activate "$box_window"
xdotool key Return
wintext gone "$title" '#32770' 10 || fail "Enter did not close the error box"
state=$(main_dump)
[[ "$(edit_text "$state")" == 12a && "$(results "$state")" == "1320 1429" ]] ||
  fail "the invalid text should stay with the results before it; the windows read:
$state"

# Typing works again: the selected text is replaced by a digit.
activate "$window"
xdotool key --delay 80 End shift+Home
xdotool type --delay 80 7
expect_state "after typing 7 over 12a" 7 "770 879" "High Detail"

# About, in Czech: owned by a hidden window of the program, not by the main one, and without
# the style that would give it a task-bar button; the version from the executable's record.
xdotool key alt+i
about_title='Informace o programu'
wintext wait "$about_title" '*' 10 || fail "Alt+I opened no About window"
about=$(dump "$about_title")
about_owner=$(sed -n 's/^top .* owner=\(0x[0-9a-f]*\) .*/\1/p' <<<"$about")
[[ -n "$about_owner" && "$about_owner" != "$main_handle" && ! "$about_owner" =~ ^0x0+$ ]] ||
  fail "the About window's owner is $about_owner, the main window is $main_handle"
expect_line "$about" "^top .* appwindow=0 ownervisible=0 " \
  "the About window, its owner hidden, no task-bar style"
expect_line "$about" "^child .* text=Verze : 1[.]0[.]1$" "the version label"
read -r x y < <(control_point "$about" 'kvintor[.]example[.]org')
[[ -n "${x:-}" ]] || fail "no link \"kvintor.example.org\" to click"
about_window=$(xdotool search --onlyvisible --name "^$about_title\$" | head -n 1)
activate "$about_window"
click_at "$x" "$y"
expect_opened 'http://kvintor.example.org/'
wintext wait "$about_title" '*' 1 || fail "the About window did not stay open after the link"

# A click on the part of the main window the About window leaves uncovered (its last label)
# brings the main window in front of it.
stays_above "$about_window" "$window" || fail "the About window is not in front of the main one"
read -r x y < <(control_point "$first" 'Poslední pozice animace :')
click_at "$x" "$y"
stays_above "$window" "$about_window" ||
  fail "a click on the main window left it behind the About window"

# Minimizing the main window hides the About window; restoring it shows it again.
xdotool windowminimize "$window"
wintext gone "$about_title" '*' 10 ||
  fail "the About window stayed shown beside the minimized main window"
activate "$window"
wintext wait "$about_title" '*' 10 || fail "restoring the main window did not show the About window"

about_window=$(xdotool search --onlyvisible --name "^$about_title\$" | head -n 1)
activate "$about_window"
read -r x y < <(control_point "$about" 'Ok')
click_at "$x" "$y"
wintext gone "$about_title" '*' 10 || fail "Ok did not close the About window"

# English: Alt+J opens "Jazyk", N picks "English"; the number, the class and the results stay.
activate "$window"
xdotool key --delay 150 alt+j n
english_state() {
  local state
  for _ in $(seq 30); do
    state=$(main_dump)
    grep -q ' text=Animation number :$' <<<"$state" && echo "$state" && return 0
    sleep 0.1
  done
  fail "Alt+J, N did not switch to English; the windows read:
$state"
}
state=$(english_state)
for text in 'First position :' 'Last position :'; do
  expect_line "$state" "^child .* class=Static .* text=$text$" "the English label \"$text\""
done
expect_line "$state" " button=groupbox .* text= Animation type : $" "the English group caption"
expect_state "after switching to English" 7 "770 879" "High Detail"

xdotool key alt+i
wintext wait 'About the program' '*' 10 || fail "Alt+I opened no English About window"
expect_line "$(dump 'About the program')" "^child .* text=Version : 1[.]0[.]1$" \
  "the English version label"
# The Ok button has the focus: Enter closes the window.
activate "$(xdotool search --onlyvisible --name '^About the program$' | head -n 1)"
xdotool key Return
wintext gone 'About the program' '*' 10 || fail "Enter did not close the About window"

# Back to Czech: the menu marks its own keys in the English captions, "Language" L, "Czech" C.
activate "$window"
xdotool key --delay 150 alt+l c
for _ in $(seq 30); do
  main_dump | grep -q ' text=Číslo animace :$' && break
  sleep 0.1
done
expect_line "$(main_dump)" "^child .* class=Static .* text=Číslo animace :$" "Czech again"

xdotool key --delay 150 alt+s k
expect_clean_exit "Alt+S, K"
echo "PASS: the Windows program computed, refused 12a with its error box, showed About with" \
  "its version and link, switched to English, and ended with exit code 0"
