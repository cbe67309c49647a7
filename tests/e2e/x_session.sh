# Shared by the scripts that drive the real program: runs the calling script again on a private
# X server when it is not on one yet, and gives it a scratch folder, a way to fail, and an end
# for the program under test whatever happens.
# Source it first thing, passing the script and its arguments: source x_session.sh "$0" "$@"

if [[ -z "${KVINTOR_E2E_INNER:-}" ]]; then
  export KVINTOR_E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
fi

work=$(mktemp -d)
pid=
trap 'rm -rf "$work"; [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Prints the id of the program's main window once it is shown, and gives it the focus.
main_window() {
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kvintor Calculator$' |
    head -n 1) || return 1
  xdotool windowfocus --sync "$window"
  echo "$window"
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
