#!/usr/bin/env bash
# Switches the real program's language with the mouse through its "Jazyk" menu, as a user would,
# on a private X server under openbox: Japanese (a cp932 file, whose captions a taller fallback
# font shows, Droid Sans Fallback on Debian), Russian (cp1251) and Slovak (cp1250), then Czech
# again. After every switch the
# bar shows its three menus, none behind the bar's extension button, and the client area below
# it is the same, pixel for pixel, as at the start: the window grew or shrank around the bar.
# The language files translate the title and the menus only, so that the client area stays.
# Usage: drive_languages.sh PROGRAM CLOSE_REQUEST   (runs itself again under xvfb-run when
# needed)
set -euo pipefail
source "$(dirname "$0")/x_session.sh" "$0" "$@"
source "$(dirname "$0")/screen_reading.sh"

# The program finds Lang beside its own resolved path: a copy of it, with the files.
mkdir -p "$work/app/Lang"
cp "$1" "$work/app/kvintor-calculator"
close_request=$2
language_file() { # NAME CODEPAGE LINES...
  local name=$1 codepage=$2
  shift 2
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t "$codepage" >"$work/app/Lang/$name.lng"
}
language_file Japanese CP932 LANGID=1041 '' '[KvintorForm]' '1=クインター計算機' '7=ファイル'
language_file Russian CP1251 LANGID=1049 '' '[KvintorForm]' '1=Калькулятор Квинтор' '7=Файл' \
  '9=Инфо' '10=Язык'
language_file Slovak CP1250 LANGID=1051 '' '[KvintorForm]' '1=Kalkulačka Kvintor' '7=Súbor' \
  '10=Jazyk' '11=Čeština'

"$work/app/kvintor-calculator" &
pid=$!
window=$(main_window) || fail "the main window did not appear"

# The client area's lower part, as a picture: the start's window but its top rows, which the
# bar and the number field with its blinking caret take.
client_rows=
client_shot() {
  local width height
  import -window "$window" "$work/window.png"
  read -r width height < <(identify -format '%w %h\n' "$work/window.png")
  client_rows=${client_rows:-$((height - 50))}
  convert "$work/window.png" -gravity south -crop "${width}x$client_rows+0+0" +repage \
    "$work/$1.png"
}
same_picture() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>/dev/null; }

# Opens "Jazyk" (the second menu) with a click and clicks its entry of that index, counting the
# entries' text rows in the menu shown below it.
choose_language() { # INDEX
  local items start x y px py pw ph rows
  mapfile -t items < <(bar_items)
  ((${#items[@]} == 3)) || fail "the bar shows ${#items[@]} menus, not 3: ${items[*]}"
  read -r start x <<<"${items[1]}"
  xdotool mousemove --window "$window" "$x" 10 click 1
  sleep 0.5
  read -r px py pw ph < <(popup_geometry) || fail "a click on \"Jazyk\" opened no menu"
  import -window root "$work/screen.png"
  # The entries' texts stand right of the check mark column, a row apart; a row's accents are
  # joined to it.
  convert "$work/screen.png" -crop "$((pw - 30))x$((ph - 4))+$((px + 26))+$((py + 2))" +repage \
    "$work/menu.png"
  mapfile -t rows < <(dark_runs "$work/menu.png" y 5)
  ((${#rows[@]} >= $1 + 1)) || fail "the language menu shows ${#rows[@]} entries: ${rows[*]}"
  read -r _ y <<<"${rows[$1]}"
  xdotool mousemove $((px + pw / 2)) $((py + 2 + y)) click 1
  sleep 0.5
}
expect_title() {
  for _ in $(seq 30); do
    [[ "$(xdotool getwindowname "$window")" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "the title reads \"$(xdotool getwindowname "$window")\", not \"$1\""
}
expect_layout() { # WHAT
  local items right width
  client_shot now
  same_picture start now || fail "$1: the client area changed"
  mapfile -t items < <(bar_items)
  ((${#items[@]} == 3)) || fail "$1: the bar shows ${#items[@]} menus, not 3: ${items[*]}"
  width=$(identify -format '%w\n' "$work/window.png")
  read -r right _ <<<"${items[2]}"
  ((right > width * 3 / 4)) || fail "$1: \"Info\" is not at the right end: ${items[*]}"
}

client_shot start
expect_layout "in Czech at the start"
read -r start_width start_height < <(window_size "$window")
# Jazyk's entries: Čeština, English, then the found languages by their identifiers.
choose_language 2
expect_title 'クインター計算機'
expect_layout "in Japanese"
choose_language 3
expect_title 'Калькулятор Квинтор'
expect_layout "in Russian"
choose_language 4
expect_title 'Kalkulačka Kvintor'
expect_layout "in Slovak"
choose_language 0
expect_title 'Kvintor Calculator'
expect_layout "in Czech again"
read -r width height < <(window_size "$window")
((width == start_width && height == start_height)) ||
  fail "back in Czech the window is ${width}x$height, not ${start_width}x$start_height"

"$close_request" "$window"
expect_clean_exit "closing the main window"
echo "PASS: Japanese, Russian, Slovak and Czech chosen with the mouse; the bar kept its menus" \
  "and the client area its size"
