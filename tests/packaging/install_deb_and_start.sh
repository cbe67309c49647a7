#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and starts the installed program
# on a private X server through its link on the PATH. The program must find its Lang folder:
# choosing English (Alt+J, N) must change what the window shows.
# Usage: install_deb_and_start.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../e2e/x_session.sh" "$0" "$@"

build=$1

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack did not build the package"; }
package=$(ls "$work"/package/*.deb)
[[ $(dpkg-deb --field "$package" Package) == kvintor-calculator ]] || fail "unexpected package"
dpkg -x "$package" "$work/root"

program="$work/root/usr/bin/kvintor-calculator"
[[ -L "$program" ]] || fail "no link to the program in /usr/bin"
[[ -x "$work/root/usr/bin/kvintor-lng" ]] || fail "kvintor-lng is not installed"
[[ -n $(find "$work/root/usr/lib" -path '*/kvintor-calculator/Lang/English.lng') ]] ||
  fail "the Lang folder is not installed beside the program"
[[ -f "$work/root/usr/share/applications/org.example.kvintor.Calculator.desktop" ]] ||
  fail "no desktop entry"

"$program" &
pid=$!
window=$(main_window) || fail "the installed program showed no window"
# Only the menu bar is compared, so that the blinking caret cannot pass for a change.
read -r width height < <(window_size "$window")
menu_bar="${width}x$((height * 12 / 100))+0+0"
import -window "$window" -crop "$menu_bar" +repage "$work/czech.png"
xdotool key --delay 100 alt+j
sleep 0.3
xdotool key n
sleep 0.5
import -window "$window" -crop "$menu_bar" +repage "$work/english.png"
compare -metric AE "$work/czech.png" "$work/english.png" null: 2>/dev/null &&
  fail "choosing English changed nothing: the installed program did not find its Lang folder"
echo "PASS: the package installs, and the installed program starts and finds its Lang folder"
