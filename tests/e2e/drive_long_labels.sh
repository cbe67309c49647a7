#!/usr/bin/env bash
# Drives the real program with a translation whose labels run under the controls beside them
# (long_labels.lng) and reads the screen, then reaches the results and the About links with the
# keyboard alone; see long_labels.py. On a private session bus and X server under a window
# manager, the accessibility bus telling where the controls are.
# Usage: drive_long_labels.sh PROGRAM LONG_LABELS_LNG
set -euo pipefail
if [[ -z "${KVINTOR_E2E_BUS:-}" ]]; then
  export KVINTOR_E2E_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/x_session.sh" "$0" "$@"

# The program finds Lang beside its own resolved path: a copy of it, with the file.
mkdir -p "$work/app/Lang" "$work/bin"
cp "$1" "$work/app/kvintor-calculator"
cp "$2" "$work/app/Lang/German.lng"
# The desktop's "open" goes to xdg-open or, without it, to $BROWSER: both only record.
printf '#!/bin/sh\necho "$1" >> "%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

PATH="$work/bin:$PATH" BROWSER="$work/bin/xdg-open" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$work/app/kvintor-calculator" &
pid=$!
window=$(main_window) || fail "the main window did not appear"
/usr/bin/python3 "$(dirname "$0")/long_labels.py" "$pid" "$window" "$work"
expect_clean_exit "Konec, chosen through its action,"
