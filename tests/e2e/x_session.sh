# Shared by the scripts that drive the real program: runs the calling script again on a private
# X server when it is not on one yet, starts a window manager there (openbox, as on a desktop:
# frames, stacking, focus on activation), and gives the script a scratch folder, a way to fail,
# and an end for the program under test and the window manager whatever happens.
# Source it first thing, passing the script and its arguments: source x_session.sh "$0" "$@"

screen_width=1024
screen_height=768
if [[ -z "${KVINTOR_E2E_INNER:-}" ]]; then
  export KVINTOR_E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24" "$@"
fi

work=$(mktemp -d)
pid=
window_manager=
# Commands a script adds for its own ends (a Wine server, a clipboard owner), run first.
at_exit=()
trap 'for command in "${at_exit[@]}"; do eval "$command" || true; done
  rm -rf "$work"; [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
  [[ -n "$window_manager" ]] && kill "$window_manager" 2>/dev/null || true' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Its own configuration, so that the machine's or the user's cannot change what is tested.
start_window_manager() {
  openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$work/openbox.log" 2>&1 &
  window_manager=$!
}
start_window_manager
# A window manager that manages windows names itself on the root window. One that found no
# display (seen once while other X servers started on the machine) is started again.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$window_manager" 2>/dev/null || start_window_manager
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  fail "openbox did not start: $(cat "$work/openbox.log")"

# Brings a window to the front with the keyboard focus, through the window manager.
activate() { xdotool windowactivate --sync "$1"; }

# Prints the id of the program's main window once it is shown, and activates it.
main_window() {
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kvintor Calculator$' |
    head -n 1) || return 1
  activate "$window"
  echo "$window"
}

# Prints a window's frame as x y width height: the window manager's borders and title bar
# around the window.
frame_geometry() {
  local x y w h left right top bottom
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4}
    /Absolute upper-left Y/ {y=$4} /Width/ {w=$2} /Height/ {h=$2} END {print x, y, w, h}')
  IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *//p')
  echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}

# Fails unless a window offers the window manager none of the given functions in its
# _MOTIF_WM_HINTS (0x08 minimize, 0x10 maximize) and the window manager allows no maximizing
# (a fixed size says so). Openbox draws its title bar's buttons whatever a window offers, but a
# maximize button it does not allow does nothing.
expect_not_offered() {
  local flags functions
  IFS=', ' read -r flags functions _ < <(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= *//p')
  ((flags & 1 && !(functions & $2))) ||
    fail "$3 offers the functions $functions of _MOTIF_WM_HINTS (flags $flags)"
  ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE ||
    fail "the window manager lets $3 be maximized"
}

# Whether the window manager stacks the first window above the second (both by X id), and
# whether it keeps it there for a second.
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

# Prints a window's width and height.
window_size() {
  xdotool getwindowgeometry "$1" | awk '/Geometry/ {split($2, s, "x"); print s[1], s[2]}'
}

# Waits up to five seconds for the program under test to end, and fails unless it ends with
# exit code 0. The argument says what should have ended it.
expect_clean_exit() {
  local status=0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$1 did not end the program"
  wait "$pid" || status=$?
  pid=
  ((status == 0)) || fail "the program ended with exit code $status"
}
