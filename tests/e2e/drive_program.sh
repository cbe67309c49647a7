#!/usr/bin/env bash
# Drives the real program on a private X server as a user would: finds its frame centred on the
# screen, picks a class, types digits, and ends it through its menu with Alt+S, K. The results are read back by comparing
# screenshots of the result labels, which must change after each input.
# Usage: drive_program.sh PROGRAM   (runs itself again under xvfb-run when no display is set)
set -euo pipefail
source "$(dirname "$0")/x_session.sh" "$0" "$@"

program=$1

"$program" &
pid=$!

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
read -r width height < <(window_size "$window")
# Only the two result labels (right of x 136 and below y 107 of 193 x 136, plus the menu bar)
# are compared, so that the blinking caret cannot pass for a change.
results="$((width * 55 / 100))x$((height * 28 / 100))+$((width * 55 / 100))+$((height * 72 / 100))"
shot() { import -window "$window" -crop "$results" +repage "$work/$1.png"; }
differs() { ! compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>/dev/null; }

shot start
# The first class button sits a little below the middle of the window, under the number.
xdotool mousemove --window "$window" 40 $((height * 46 / 100)) click 1
sleep 0.3
shot picked
differs start picked || fail "picking a class did not change the results"

# Back into the number field (the click moved the focus to the class group), then type.
xdotool mousemove --window "$window" $((width * 75 / 100)) $((height * 22 / 100)) click 1
xdotool type --delay 50 42
sleep 0.3
shot typed
differs picked typed || fail "typing digits did not change the results"

xdotool key --delay 100 alt+s
sleep 0.3
xdotool key k
expect_clean_exit "Alt+S, K"
echo "PASS: the program started, computed, and ended with exit code 0"
