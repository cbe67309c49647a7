#!/usr/bin/env bash
# Reads the real program's windows through the accessibility bus (AT-SPI) as a screen reader
# does, on a private session bus and X server under a window manager.
# Usage: read_accessibility.sh main|about|keyboard PROGRAM
#   (see accessibility_tree.py; keyboard: keyboard_only.py)
set -euo pipefail
if [[ -z "${KVINTOR_E2E_BUS:-}" ]]; then
  export KVINTOR_E2E_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/x_session.sh" "$0" "$@"

what=$1
program=$2

# Qt offers its tree on the bus only when it sees a screen reader running, unless asked to.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
pid=$!
main_window >/dev/null || fail "the main window did not appear"

# Debian's own Python, which has the AT-SPI bindings.
if [[ "$what" == keyboard ]]; then
  /usr/bin/python3 "$(dirname "$0")/keyboard_only.py" "$pid"
else
  /usr/bin/python3 "$(dirname "$0")/accessibility_tree.py" "$what" "$pid"
fi
expect_clean_exit "Konec, chosen through its action,"
