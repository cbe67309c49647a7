#!/usr/bin/env bash
# Drives the real program on a private X server as a user would: finds its frame centred on the
# screen, picks a class with the mouse, types digits, and ends it through its menu with Alt+S, K.
# The number and the results are read back through the accessibility bus after each input.
# Usage: drive_program.sh PROGRAM   (runs itself again on a private session bus and X server)
set -euo pipefail
if [[ -z "${KVINTOR_E2E_BUS:-}" ]]; then
  export KVINTOR_E2E_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/x_session.sh" "$0" "$@"

program=$1

# Qt offers its tree on the bus only when it sees a screen reader running, unless asked to.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
pid=$!
# expect_state NUMBER FIRST LAST: waits until the number field and the results read so.
expect_state() {
  /usr/bin/python3 "$(dirname "$0")/accessibility_tree.py" state "$pid" "$@" || exit 1
}

window=$(main_window) || fail "the main window did not appear"

# Centred is the whole frame, title bar included, once the window manager has framed it.
frame_centred() {
  local x y w h
  read -r x y w h < <(frame_geometry "$window")
  local dx=$((2 * x + w - screen_width)) dy=$((2 * y + h - screen_height))
  ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1))
}
for _ in $(seq 30); do
  frame_centred && break
  sleep 0.1
done
frame_centred || fail "the frame $(frame_geometry "$window") is not centred on the screen"
expect_not_offered "$window" 0x10 "the main window"
read -r width height < <(window_size "$window")

expect_state 0 0 0
# The first class button sits a little below the middle of the window, under the number.
xdotool mousemove --window "$window" 40 $((height * 46 / 100)) click 1
expect_state 0 0 109

# Back into the number field, after its text (the click moved the focus to the class group).
xdotool mousemove --window "$window" $((width * 75 / 100)) $((height * 22 / 100)) click 1
xdotool type --delay 50 42
expect_state 042 4620 4729

xdotool key --delay 100 alt+s
sleep 0.3
xdotool key k
expect_clean_exit "Alt+S, K"
echo "PASS: the program started, computed, and ended with exit code 0"
