#!/usr/bin/env bash
# A caption of 500,000 characters, within the language-file limit, chosen with the keyboard in
# the real program on a private X server under openbox: the window grows for the cut caption,
# and its frame stays on the screen, whose work area is the whole screen here.
# Usage: drive_long_caption.sh PROGRAM CLOSE_REQUEST   (runs itself again under xvfb-run when
# needed)
set -euo pipefail
source "$(dirname "$0")/x_session.sh" "$0" "$@"

mkdir -p "$work/app/Lang"
cp "$1" "$work/app/kvintor-calculator"
close_request=$2
{
  printf 'LANGID=1033\r\n[KvintorForm]\r\n2='
  head -c 500000 /dev/zero | tr '\0' W
  printf '\r\n'
} >"$work/app/Lang/long.lng"

"$work/app/kvintor-calculator" &
pid=$!
window=$(main_window) || fail "the main window did not appear"
read -r _ _ start_width _ < <(frame_geometry "$window")

# Alt+J opens "Jazyk", N chooses "English".
xdotool key --window "$window" alt+j
sleep 0.5
xdotool key n
width=$start_width
for _ in $(seq 50); do
  read -r x y width height < <(frame_geometry "$window")
  ((width > start_width)) && break
  sleep 0.1
done
((width > start_width)) || fail "the window did not grow for the long caption"
sleep 0.5 # the window manager may still move it
read -r x y width height < <(frame_geometry "$window")
((x >= 0 && y >= 0 && x + width <= screen_width && y + height <= screen_height)) ||
  fail "the frame ${width}x$height at $x,$y leaves the ${screen_width}x$screen_height screen"

"$close_request" "$window"
expect_clean_exit "closing the main window"
echo "PASS: the long caption's window is ${width}x$height at $x,$y, on the screen"
