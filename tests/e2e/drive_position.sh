#!/usr/bin/env bash
# Drives the index position window of the real program on a private X server under a window
# manager as a user would: opens it from "Soubor" with Alt+S, P, types a position and reads the
# owner through the accessibility bus; closes it by the close box's request and opens it again
# with the mouse, where it comes back with its text, in front and its box focused; switches to
# English with it open; minimizes and restores the main window, which hides and shows it.
# Usage: drive_position.sh PROGRAM CLOSE_REQUEST   (runs itself again on a private session bus
#   and X server)
set -euo pipefail
if [[ -z "${KVINTOR_E2E_BUS:-}" ]]; then
  export KVINTOR_E2E_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/x_session.sh" "$0" "$@"

program=$1
close_request=$2

# Qt offers its tree on the bus only when it sees a screen reader running, unless asked to.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
pid=$!
main=$(main_window) || fail "the main window did not appear"

shown() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
appears() {
  for _ in $(seq 50); do
    shown "$1" | grep . && return 0
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 30); do
    [[ -z "$(shown "$1")" ]] && return 0
    sleep 0.1
  done
  return 1
}
# expect_window TITLE BOX TEXT [CAPTION RESULT]...: waits until the window reads so.
expect_window() {
  /usr/bin/python3 "$(dirname "$0")/accessibility_tree.py" captioned "$pid" "$@" || exit 1
}
czech() {
  expect_window 'Pozice v indexu' 'Pozice v indexu' "$1" 'Číslo animace :' "$2" \
    'Typ animace :' "$3" 'Záznam v animaci :' "$4" 'První pozice animace :' "$5" \
    'Poslední pozice animace :' "$6"
}

xdotool key --delay 100 alt+s
sleep 0.3
xdotool key p
position=$(appears '^Pozice v indexu$') || fail "Alt+S, P opened no index position window"
position=$(head -n 1 <<<"$position")
xprop -id "$position" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the index position window has a task-bar button"
czech 0 0 'High Detail' 1 0 109
# The box has the focus, its "0" selected: the typed digits replace it.
xdotool type --delay 50 23456
czech 23456 222 'Low Detail' 27 23430 23494

"$close_request" "$position"
gone '^Pozice v indexu$' || fail "the close box did not close the index position window"
# With the mouse: "Soubor" at the bar's left, then its first item just below it.
activate "$main"
xdotool mousemove --window "$main" 15 8 click 1
sleep 0.5
xdotool mousemove_relative 0 24 click 1
# Qt makes a new X window for a window shown again: the text it kept shows it is the same one.
appears '^Pozice v indexu$' >/dev/null ||
  fail "the mouse did not bring back the index position window"
czech 23456 222 'Low Detail' 27 23430 23494
xdotool type --delay 50 35000
czech 35000 400 'Human and Equipment' 1 35000 35174

activate "$main"
xdotool key --delay 100 alt+j
sleep 0.3
xdotool key n
expect_window 'Index position' 'Index position' 35000 'Animation number :' 400 \
  'Animation type :' 'Human and Equipment' 'Entry in animation :' 1 'First position :' 35000 \
  'Last position :' 35174

xdotool windowminimize "$main"
gone '^Index position$' || fail "the index position window stayed beside the minimized main window"
activate "$main"
appears '^Index position$' >/dev/null ||
  fail "restoring the main window did not show the index position window again"

"$close_request" "$main"
expect_clean_exit "closing the main window"
echo "PASS: the index position window opened by Alt+S, P and by the mouse, read the owner of" \
  "the typed position, came back with its text, turned English, went and came back with the" \
  "minimized main window"
