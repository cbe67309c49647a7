#!/usr/bin/env bash
# Drives the About window of the real program on a private X server under a window manager as a
# user would: opens it with Alt+I in Czech, clicks both links (a stand-in browser records the
# addresses), opens a second one and closes it with Ok, finds the first still above the main
# window also when that is activated, closes it with Ok; then in English opens it again and
# closes it by the close box's request. (Whether a closed window was freed cannot be seen from
# outside: Qt drops the X window of a hidden one too. The offscreen tests check the freeing.)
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
shown() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
count() { shown "$1" | wc -l; }
# Opens one more About window from the main window and prints its id.
open_about() {
  local before window
  before=$(shown "$1" | sort)
  activate "$main"
  xdotool key alt+i
  for _ in $(seq 100); do
    window=$(comm -13 <(echo "$before") <(shown "$1" | sort) | grep . | head -n 1) &&
      echo "$window" && return 0
    sleep 0.1
  done
  return 1
}
# Whether the window manager stacks the first window above the second.
above() {
  local stacking
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //; s/, /\n/g')
  local upper lower
  upper=$(grep -nix "$(printf '0x%x' "$1")" <<<"$stacking" | cut -d: -f1)
  lower=$(grep -nix "$(printf '0x%x' "$2")" <<<"$stacking" | cut -d: -f1)
  [[ -n "$upper" && -n "$lower" ]] && ((upper > lower))
}
stays_above() {
  for _ in $(seq 20); do
    above "$1" "$2" || return 1
    sleep 0.05
  done
}
click_ok() { xdotool mousemove --window "$1" $((aw * 165 / 193)) $((ah * 80 / 93)) click 1; }
gone() {
  for _ in $(seq 30); do
    (($(count "$1") == 0)) && return 0
    sleep 0.1
  done
  return 1
}

about=$(open_about '^Informace o programu$') || fail "Alt+I opened no About window"
# Frames, as the window manager drew them.
read -r mx my mw mh < <(frame_geometry "$main")
read -r ax ay aw ah < <(frame_geometry "$about")
((ax == mx + (mw - aw) / 2 && ay == my + (mh - ah) / 2)) ||
  fail "the About frame at $ax,$ay is not centred over the main frame at $mx,$my"
read -r aw ah < <(window_size "$about")
xprop -id "$about" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")\$" ||
  fail "the About window is no transient of the main window"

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

# A second one, closed with Ok (at the right, level with the first link): the first stays above
# the main window, also when the user goes back to that.
second=$(open_about '^Informace o programu$') || fail "Alt+I opened no second About window"
click_ok "$second"
for _ in $(seq 30); do
  (($(count '^Informace o programu$') == 1)) && break
  sleep 0.1
done
[[ "$(shown '^Informace o programu$')" == "$about" ]] ||
  fail "Ok on the second About window left: $(shown '^Informace o programu$')"
stays_above "$about" "$main" || fail "the first About window dropped below the main window"
activate "$main"
stays_above "$about" "$main" || fail "activating the main window covered the About window"

click_ok "$about"
gone '^Informace o programu$' || fail "Ok did not close the About window"

activate "$main"
xdotool key alt+j
sleep 0.3
xdotool key n
about=$(open_about '^About the program$') || fail "no English About window"
"$close_request" "$about"
gone '^About the program$' || fail "the close box did not close the About window"

kill -0 "$pid" 2>/dev/null || fail "the program ended with its About window"
"$close_request" "$main"
expect_clean_exit "closing the main window"
echo "PASS: About opened centred in Czech and English, both links recorded, one of two closed with Ok left the other above the main window, Ok and the close box closed it"
