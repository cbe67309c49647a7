#!/usr/bin/env bash
# Reaches the Windows program's menu bar under Wine with the keyboard alone in the translations
# that make it hard: a German file with a long "Soubor", an Arabic one (cp1256) and a Hindi one
# (UTF-16) whose captions hold no access key. In each language "Info" stands at the right end of
# the bar, which the system wraps into rows; a lone Alt and F10 each show the first menu chosen
# (the bar's picture changes) and Escape leaves the bar; Down after F10 opens the first menu;
# F10, Right, Down and Enter choose the next language.
# Usage: drive_menu_bar.sh PREFIX WINTEXT PROGRAM FIXTURES_FOLDER
set -euo pipefail
source "$(dirname "$0")/../x_session.sh" "$0" "$@"
source "$(dirname "$0")/wine_session.sh" "$1" "$2"
source "$(dirname "$0")/../screen_reading.sh"

mkdir -p "$work/app/Lang"
cp "$3" "$work/app/kvintor-calculator.exe"
cp "$4"/*.lng "$work/app/Lang/"
# Jazyk's entries: Čeština, English, then the files' languages by their identifiers.
arabic=2
hindi=4
# The second row of a bar that the system wrapped into two.
bar_rows_top=23

xdotool mousemove 0 0
start_program
# Wine gives the window the keyboard a moment after the window manager activated it.
sleep 0.5

same_bar() { compare -metric AE "$work/bar.png" "$work/$1.png" null: 2>/dev/null; }
expect_title() {
  wintext wait "$1" '*' 10 || fail "no window titled \"$1\" appeared"
  title=$1
}

# "Info" is the last text of the bar's last row, at its right end.
expect_info_at_the_right_end() { # WHAT ROW_TOP
  local items width centre
  mapfile -t items < <(bar_shot "$2" && dark_runs "$work/bar.png" x 8)
  width=$(identify -format '%w\n' "$work/window.png")
  ((${#items[@]} >= 1)) || fail "$1: the bar's row at $2 is empty"
  read -r _ centre <<<"${items[-1]}"
  ((centre > width * 3 / 4)) || fail "$1: \"Info\" is not at the right end: ${items[*]}"
}

# The top of the number's edit box on the screen.
edit_top() {
  dump "$title" | sed -n 's/^child .* class=Edit .* rect=[-0-9]*,\([-0-9]*\),.*/\1/p' | head -n 1
}

expect_keys_reach_the_bar() { # WHAT
  bar_shot
  cp "$work/bar.png" "$work/resting.png"
  xdotool keydown alt sleep 0.1 keyup alt
  sleep 0.5
  bar_shot
  same_bar resting && fail "$1: a lone Alt shows nothing on the bar"
  xdotool key Escape
  sleep 0.5
  bar_shot
  same_bar resting || fail "$1: Escape left the bar drawn as chosen"
  xdotool key F10
  sleep 0.5
  bar_shot
  same_bar resting && fail "$1: F10 shows nothing on the bar"
  xdotool key Down
  for _ in $(seq 30); do
    popup_geometry >/dev/null && break
    sleep 0.1
  done
  popup_geometry >/dev/null || fail "$1: Down after F10 opened no menu"
  xdotool key --delay 200 Escape Escape
  sleep 0.5
  bar_shot
  same_bar resting || fail "$1: Escape left the bar drawn as chosen"
}

choose_language_by_keyboard() { # INDEX
  xdotool key --delay 200 F10 Right Down
  for _ in $(seq "$1"); do xdotool key Down sleep 0.1; done
  xdotool key Return
}

expect_info_at_the_right_end "in Czech" 4
expect_keys_reach_the_bar "in Czech"
one_row_top=$(edit_top)
xdotool key --delay 200 alt+j Down Down Down Return
expect_title 'Kvintor-Rechner'
(($(edit_top) > one_row_top + 10)) || fail "in German the bar did not wrap into a second row"
expect_info_at_the_right_end "in German, with a caption of 46 characters" "$bar_rows_top"
expect_keys_reach_the_bar "in German"
choose_language_by_keyboard "$arabic"
expect_title 'حاسبة كفينتور'
expect_info_at_the_right_end "in Arabic" 4
expect_keys_reach_the_bar "in Arabic"
choose_language_by_keyboard "$hindi"
expect_title 'क्विंटर कैलकुलेटर'
expect_info_at_the_right_end "in Hindi" 4
expect_keys_reach_the_bar "in Hindi"

xdotool key alt+F4
expect_clean_exit "Alt+F4"
echo "PASS: German, Arabic and Hindi: Info at the right end of the bar; a lone Alt and F10" \
  "reached the bar visibly, Escape left it"
