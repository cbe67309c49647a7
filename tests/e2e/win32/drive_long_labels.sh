#!/usr/bin/env bash
# Drives the real Windows program under Wine with a translation whose labels run under the
# controls beside them (long_labels.lng), and reads the screen: after 42, Tab, Space and the
# switch to that language, the number box, the first result and the About window's Ok show the
# same pixels as before it, with no repaint between. Then the keyboard alone: Tab reaches each
# result, which Ctrl+C copies, and each About link after Ok, which Enter or Space opens; the
# focus on them is drawn.
# Usage: drive_long_labels.sh PREFIX WINTEXT PROGRAM LONG_LABELS_LNG
set -euo pipefail
source "$(dirname "$0")/../x_session.sh" "$0" "$@"
source "$(dirname "$0")/wine_session.sh" "$1" "$2"
program=$3

mkdir -p "$work/app/Lang"
cp "$program" "$work/app/kvintor-calculator.exe"
cp "$4" "$work/app/Lang/German.lng"
use_stand_in_browser
start_program
about_title='Informace o programu'

# A child's rectangle in a dump, "x y width height", by its class and text.
rect_of() { # DUMP CLASS TEXT
  sed -n "s/^child .* class=$2 .* rect=\([-0-9]*\),\([-0-9]*\),\([0-9]*\)x\([0-9]*\) text=$3\$/\1 \2 \3 \4/p" \
    <<<"$1" | head -n 1
}
# Saves the screen's pixels inside a rectangle, less a border of 2 (the box's own frame).
shot() { # NAME X Y WIDTH HEIGHT
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$(($4 - 4))x$(($5 - 4))+$(($2 + 2))+$(($3 + 2))" +repage \
    "$work/$1.png"
}
same_picture() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>/dev/null; }
wait_for_text() { # TITLE TEXT WHAT
  for _ in $(seq 50); do
    dump "$1" | grep -q " text=$2\$" && return 0
    sleep 0.1
  done
  fail "$3; the windows read:
$(dump "$1")"
}
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }

# 42, then Tab and Space pick the first class: 4620 and 4729.
sleep 0.5
xdotool type --delay 80 42
xdotool key --delay 100 Tab space
wait_for_text "$title" 4729 "42, Tab and Space did not give the results"

# The About window, centred over the main one; the main window is moved aside, so that both
# stay in sight while the language changes. Its frame stays whole on the screen, or the window
# would be moved back onto it when the long texts make it grow.
xdotool key alt+i
wintext wait "$about_title" '*' 10 || fail "Alt+I opened no About window"
xdotool windowmove "$window" 20 40
activate "$window"
sleep 0.5
before=$(dump "$title")
about=$(dump "$about_title")
read -r ex ey ew eh < <(rect_of "$before" Edit 42)
read -r rx ry rw rh < <(rect_of "$before" Edit 4620)
read -r ox oy ow oh < <(rect_of "$about" Button Ok)
[[ -n "${ex:-}" && -n "${rx:-}" && -n "${ox:-}" ]] || fail "the number, the result or Ok is missing:
$before
$about"
shot number "$ex" "$ey" "$ew" "$eh"
shot result "$rx" "$ry" "$rw" "$rh"
shot ok "$ox" "$oy" "$ow" "$oh"

# Jazyk opens at its first item; Up wraps round to the last, the language of the file.
xdotool key --delay 150 alt+j Up Return
wait_for_text "$title" 'Nummer der Animation im Animationsverzeichnis des Spiels :' \
  "the language was not switched"
sleep 0.5
after=$(dump "$title")
read -r lx _ lw _ < <(rect_of "$after" Static 'Nummer der Animation im Animationsverzeichnis des Spiels :')
read -r fx _ fw _ < <(rect_of "$after" Static 'Erste Position der Animation im Verzeichnis des Spiels :')
read -r kx _ kw _ < <(rect_of "$(dump "$about_title")" Static 'Die Seite des Programms.*')
((lx + lw > ex + ew && fx + fw > rx + rw && kx + kw > ox + ow)) ||
  fail "the long labels do not run under the controls:
$after
$(dump "$about_title")"
shot now "$ex" "$ey" "$ew" "$eh"
same_picture number now || fail "the number box is not shown whole over the long label"
shot now "$rx" "$ry" "$rw" "$rh"
same_picture result now || fail "the first result is not shown whole over the long label"
shot now "$ox" "$oy" "$ow" "$oh"
same_picture ok now || fail "Ok is not shown whole over the long link"

# Tab from the class reaches the first result, then the last; Ctrl+C copies each. The one Tab
# entered shows it: its text is selected.
xdotool key Tab
sleep 0.3
shot focused "$rx" "$ry" "$rw" "$rh"
! same_picture result focused || fail "the first result shows no focus after Tab"
xdotool key ctrl+c
sleep 0.3
[[ "$(clipboard)" == 4620 ]] || fail "Ctrl+C in the first result copied \"$(clipboard)\""
xdotool key Tab ctrl+c
sleep 0.3
[[ "$(clipboard)" == 4729 ]] || fail "Ctrl+C in the last result copied \"$(clipboard)\""

# In the About window Ok has the focus; Tab goes to the first link, framed, which Enter opens,
# then to the second, which Space opens, then back to Ok, which Enter presses.
about_window=$(xdotool search --onlyvisible --name "^$about_title\$" | head -n 1)
activate "$about_window"
sleep 0.3
read -r kx ky kw kh < <(rect_of "$(dump "$about_title")" Static 'Die Seite des Programms.*')
shot link "$kx" "$ky" "$kw" "$kh"
xdotool key Tab
sleep 0.3
shot now "$kx" "$ky" "$kw" "$kh"
! same_picture link now || fail "the first link shows no focus after Tab"
xdotool key Return
expect_opened 'http://kvintor.example.org/'
: >"$work/opened"
xdotool key Tab space
expect_opened 'http://animace.example.net/'
wintext wait "$about_title" '*' 1 || fail "Enter or Space on a link closed the About window"
xdotool key Tab Return
wintext gone "$about_title" '*' 10 || fail "Tab round to Ok and Enter did not close the About window"

activate "$window"
xdotool key --delay 150 alt+s k
expect_clean_exit "Alt+S, K"
echo "PASS: the number, the result and Ok stayed whole over the long labels; Tab reached the" \
  "results, which Ctrl+C copied, and the links, which Enter and Space opened"
