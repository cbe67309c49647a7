#!/usr/bin/env bash
# Reaches the real program's menu bar with the keyboard alone in translations that make it hard:
# a German file with a long "Soubor", an Arabic one (cp1256) and a Hindi one (UTF-16) whose
# captions hold no access key. In each language the bar shows its three menus with "Info" at the
# right end, within the screen; a lone Alt shows the first menu chosen, drawn as the mouse shows
# it; F10 opens the first menu, Right the next, Down and Enter choose the next language, and
# Escape leaves the bar. The language menu names Hindi in its own script, as a screen reader
# reads it.
# Usage: drive_menu_bar.sh PROGRAM CLOSE_REQUEST   (runs itself again on a private session bus
# and X server when needed)
set -euo pipefail
if [[ -z "${KVINTOR_E2E_BUS:-}" ]]; then
  export KVINTOR_E2E_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/x_session.sh" "$0" "$@"
source "$(dirname "$0")/screen_reading.sh"

mkdir -p "$work/app/Lang"
cp "$1" "$work/app/kvintor-calculator"
cp "$(dirname "$0")"/data/*.lng "$work/app/Lang/"
close_request=$2
# Jazyk's entries: Čeština, English, then the files' languages by their identifiers.
arabic=2
hindi=4

xdotool mousemove 0 0
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/app/kvintor-calculator" &
pid=$!
window=$(main_window) || fail "the main window did not appear"
sleep 0.3

expect_title() {
  for _ in $(seq 30); do
    [[ "$(xdotool getwindowname "$window")" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "the title reads \"$(xdotool getwindowname "$window")\", not \"$1\""
}
same_bar() { compare -metric AE "$work/bar.png" "$work/$1.png" null: 2>/dev/null; }
# Polls until a menu is shown, starting left or right of x on the screen, and prints where.
expect_popup() { # WHAT left|right X
  local px
  for _ in $(seq 30); do
    if read -r px _ < <(popup_geometry); then
      [[ $2 == left ]] && ((px < $3)) && echo "$px" && return 0
      [[ $2 == right ]] && ((px > $3)) && echo "$px" && return 0
    fi
    sleep 0.1
  done
  fail "$1: no menu shown $2 of x $3 ($(popup_geometry || echo none))"
}

expect_bar() { # WHAT
  local items x y width height right
  mapfile -t items < <(bar_items)
  ((${#items[@]} == 3)) || fail "$1: the bar shows ${#items[@]} menus, not 3: ${items[*]}"
  read -r x y width height < <(frame_geometry "$window")
  read -r right _ <<<"${items[2]}"
  ((right > width - 60)) || fail "$1: \"Info\" is not at the right end: ${items[*]}"
  ((x >= 0 && x + width <= screen_width)) || fail "$1: the window is off the screen at $x, $width"
}

# A lone Alt chooses the first menu, drawn as the mouse over it draws it; Escape leaves the bar.
expect_lone_alt_shown() { # WHAT
  local items first
  bar_shot
  cp "$work/bar.png" "$work/resting.png"
  xdotool keydown alt sleep 0.1 keyup alt
  sleep 0.4
  bar_shot
  same_bar resting && fail "$1: a lone Alt shows nothing on the bar"
  cp "$work/bar.png" "$work/alt.png"
  xdotool key Escape
  sleep 0.4
  bar_shot
  same_bar resting || fail "$1: Escape left the bar drawn as chosen"
  mapfile -t items < <(dark_runs "$work/resting.png" x 8)
  read -r _ first <<<"${items[0]}"
  xdotool mousemove --window "$window" "$first" 10
  sleep 0.4
  bar_shot
  xdotool mousemove 0 0
  same_bar alt || fail "$1: the bar after a lone Alt is not drawn as under the mouse"
}

# F10 opens the first menu and Right the second; Down moves to the entry, Enter chooses it.
choose_language_by_keyboard() { # WHAT INDEX
  local x first
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  xdotool key F10
  first=$(expect_popup "$1: F10" left $((x + 20)))
  xdotool key Right
  expect_popup "$1: Right" right "$first" >/dev/null
  for _ in $(seq "$2"); do xdotool key Down sleep 0.1; done
  xdotool key Return
}

expect_bar "in Czech"
expect_lone_alt_shown "in Czech"
# Czech has its access keys: Alt+J opens Jazyk with its first entry chosen; 3 is German.
xdotool key --delay 200 alt+j Down Down Down Return
expect_title 'Kvintor-Rechner'
expect_bar "in German, with a caption of 46 characters"
expect_lone_alt_shown "in German"
choose_language_by_keyboard "in German" "$arabic"
expect_title 'حاسبة كفينتور'
expect_bar "in Arabic"
expect_lone_alt_shown "in Arabic"
choose_language_by_keyboard "in Arabic" "$hindi"
expect_title 'क्विंटर कैलकुलेटर'
expect_bar "in Hindi"
expect_lone_alt_shown "in Hindi"
/usr/bin/python3 "$(dirname "$0")/accessibility_tree.py" menu "$pid" 'क्विंटर कैलकुलेटर' 'हिन्दी'

"$close_request" "$window"
expect_clean_exit "closing the main window"
echo "PASS: German, Arabic and Hindi: three menus on the bar, Info at the right end; a lone Alt" \
  "and F10 reached the bar visibly; Hindi named in its own script"
