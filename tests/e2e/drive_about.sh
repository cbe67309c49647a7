#!/usr/bin/env bash
# Drives the About window of the real program on a private X server under a window manager as a
# user would: opens it with Alt+I in Czech, clicks both links (a stand-in browser records the
# addresses), opens a second one and closes it with Ok, brings the main window in front of the
# first with a click, minimizes and restores the main window, which hides and shows the About
# window, closes it with Ok; then in English opens it again and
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
expect_not_offered "$about" 0x18 "the About window"
read -r aw ah < <(window_size "$about")
# Tied to nothing, so that the main window can come in front of it; a dialog with no task-bar
# button or pager entry of its own.
! xprop -id "$about" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")\$" ||
  fail "the About window is a transient of the main window"
xprop -id "$about" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG' ||
  fail "the About window is no dialog: $(xprop -id "$about" _NET_WM_WINDOW_TYPE)"
for state in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
  xprop -id "$about" _NET_WM_STATE | grep -q "$state" ||
    fail "the About window lacks $state: $(xprop -id "$about" _NET_WM_STATE)"
done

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

# A second one, closed with Ok (at the right, level with the first link); the first stays.
second=$(open_about '^Informace o programu$') || fail "Alt+I opened no second About window"
click_ok "$second"
for _ in $(seq 30); do
  (($(count '^Informace o programu$') == 1)) && break
  sleep 0.1
done
[[ "$(shown '^Informace o programu$')" == "$about" ]] ||
  fail "Ok on the second About window left: $(shown '^Informace o programu$')"
# In front again, then a click on the part of the main window it leaves uncovered (the last
# line, a label) brings the main window in front of it.
activate "$about"
stays_above "$about" "$main" || fail "the activated About window is below the main window"
read -r mw mh < <(window_size "$main")
xdotool mousemove --window "$main" 10 $((mh - 3)) click 1
stays_above "$main" "$about" || fail "a click on the main window left it below the About window"

# Minimizing the main window hides the About window, restoring it shows it again.
xdotool windowminimize "$main"
gone '^Informace o programu$' || fail "the About window stayed shown beside the minimized main window"
activate "$main"
for _ in $(seq 30); do
  (($(count '^Informace o programu$') == 1)) && break
  sleep 0.1
done
[[ "$(shown '^Informace o programu$')" == "$about" ]] ||
  fail "restoring the main window did not show the About window again"
xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the About window shown again has a task-bar button"

activate "$about"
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
echo "PASS: About opened centred in Czech and English as a dialog off the task bar, both links recorded, one of two closed with Ok left the other, a click brought the main window in front of it, it went and came back with the minimized main window, Ok and the close box closed it"
