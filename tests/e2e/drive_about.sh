#!/usr/bin/env bash
# Drives the About window of the real program on a private X server as a user would: opens it
# with Alt+I in Czech, clicks both links (a stand-in browser records the addresses), closes it
# with Ok; then in English opens it again and closes it by the close box's request. (Whether a
# closed window was freed cannot be seen from outside: Qt drops the X window of a hidden one
# too. The offscreen tests check the freeing.)
# Usage: drive_about.sh PROGRAM CLOSE_REQUEST   (runs itself again under xvfb-run when needed)
set -euo pipefail
source "$(dirname "$0")/x_session.sh" "$0" "$@"

program=$1
close_request=$2

# The desktop's "open" goes to xdg-open or, without it, to $BROWSER: both only record.
mkdir "$work/bin"
printf '#!/bin/sh\necho "$1" >> "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
PATH="$work/bin:$PATH" BROWSER="$work/bin/xdg-open" "$program" &
pid=$!

main=$(main_window) || fail "the main window did not appear"

# Shown windows of that title.
count() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
  /Width/ {w=$2} /Height/ {h=$2} END {print x, y, w, h}'; }
open_about() {
  xdotool windowfocus --sync "$main"
  xdotool key alt+i
  timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
gone() {
  for _ in $(seq 30); do
    (($(count "$1") == 0)) && return 0
    sleep 0.1
  done
  return 1
}

about=$(open_about '^Informace o programu$') || fail "Alt+I opened no About window"
read -r mx my mw mh < <(geometry "$main")
read -r ax ay aw ah < <(geometry "$about")
((ax == mx + (mw - aw) / 2 && ay == my + (mh - ah) / 2)) ||
  fail "the About window at $ax,$ay is not centred over the main window at $mx,$my"

# The links are the two lines below the copyright, at the left.
xdotool mousemove --window "$about" 10 $((ah * 70 / 93)) click 1
xdotool mousemove --window "$about" 10 $((ah * 86 / 93)) click 1
for _ in $(seq 30); do
  [[ -f "$work/opened" ]] && (($(wc -l < "$work/opened") >= 2)) && break
  sleep 0.1
done
expected=$'http://kvintor.example.org/\nhttp://animace.example.net/'
[[ "$(cat "$work/opened" 2>/dev/null)" == "$expected" ]] ||
  fail "the links opened: $(cat "$work/opened" 2>/dev/null || echo nothing)"
(($(count '^Informace o programu$') == 1)) || fail "the About window did not stay open"

# Ok sits at the right, level with the first link.
xdotool mousemove --window "$about" $((aw * 165 / 193)) $((ah * 80 / 93)) click 1
gone '^Informace o programu$' || fail "Ok did not close the About window"

xdotool windowfocus --sync "$main"
xdotool key alt+j
sleep 0.3
xdotool key n
about=$(open_about '^About the program$') || fail "no English About window"
"$close_request" "$about"
gone '^About the program$' || fail "the close box did not close the About window"

kill -0 "$pid" 2>/dev/null || fail "the program ended with its About window"
"$close_request" "$main"
expect_clean_exit "closing the main window"
echo "PASS: About opened centred in Czech and English, both links recorded, Ok and the close box closed it"
