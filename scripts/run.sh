#!/usr/bin/env bash
# Sets up, builds in Release and starts the calculator.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVINTOR_BUILD_TESTS=OFF
cmake --build "$root/build" --target kvintor-calculator

program="$root/build/src/app/kvintor-calculator"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display is set: starting the calculator on a virtual X display (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$program"
fi
exec "$program"
