# Reads what the program under test shows on the screen, for the scripts that source
# x_session.sh and keep the program's main window in $window.

# The centres of the runs of dark pixels across an image's columns (x) or rows (y), runs closer
# than GAP pixels joined, one "start centre" per line.
dark_runs() { # IMAGE x|y GAP
  local width height size
  read -r width height < <(identify -format '%w %h\n' "$1")
  if [[ $2 == x ]]; then size="${width}x1!"; else size="1x${height}!"; fi
  convert "$1" -colorspace gray -negate -threshold 35% -scale "$size" -depth 8 txt:- |
    awk -v axis="$2" -v gap="$3" -F'[,:() ]+' '
      BEGIN { start = -1 }
      NR > 1 && $4 > 0 {
        at = axis == "x" ? $1 : $2
        if (start >= 0 && at - last > gap) { print start, int((start + last) / 2); start = -1 }
        if (start < 0) start = at
        last = at
      }
      END { if (start >= 0) print start, int((start + last) / 2) }'
}

# The menu bar's row of text as a picture, $work/bar.png, from the window's picture
# $work/window.png; a bar of several rows has its second at another TOP.
bar_shot() { # [TOP]
  local width
  import -window "$window" "$work/window.png"
  width=$(identify -format '%w\n' "$work/window.png")
  convert "$work/window.png" -crop "${width}x12+0+${1:-4}" +repage "$work/bar.png"
}

# Where the window shows its menus: the bar's items as "start centre" in window coordinates.
bar_items() {
  bar_shot
  dark_runs "$work/bar.png" x 8
}

# The shown menu's place and size, "x y width height": the one mapped window that the window
# manager does not frame.
popup_geometry() {
  local id info
  for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
    info=$(xwininfo -id "$id")
    grep -q 'Override Redirect State: yes' <<<"$info" && grep -q 'IsViewable' <<<"$info" || continue
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} /Width/ {w = $2}
      /Height/ {h = $2} END {print x, y, w, h}' <<<"$info"
    return 0
  done
  return 1
}
