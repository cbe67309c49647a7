#!/usr/bin/env bash
# Sets up, builds in Release and starts the calculator.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVINTOR_BUILD_TESTS=OFF
cmake --build "$root/build" --target kvintor-calculator

program="$root/build/src/app/kvintor-calculator"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # xvfb-run picks a free display number; the program says it once it runs there.
  exec xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    echo "No display is set: the calculator runs on the virtual X display $DISPLAY (Xvfb, 1024x768)."
    echo "Look at it with: DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY import -window root screen.png"
    echo "End it with Ctrl+C here, or with: kill $$ (the virtual display ends with it)."
    exec "$0"' "$program"
fi
exec "$program"
