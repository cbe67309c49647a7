#!/usr/bin/env bash
# Checks wintext on a fixture window of another process under Wine: it must find the window by
# title, read its children's classes, ids, styles, check states and texts (non-ASCII, escaped),
# the owner of an owned window, the menu bar if Wine lets another process read it, and see the
# windows go.
# Usage: check_wintext.sh PREFIX WINTEXT FIXTURE   (runs itself again under xvfb-run when needed)
set -euo pipefail
source "$(dirname "$0")/../x_session.sh" "$0" "$@"
source "$(dirname "$0")/wine_session.sh" "$1" "$2"
fixture=$3

wine "$fixture" </dev/null >"$work/fixture.log" 2>&1 &
pid=$!

wintext wait 'Fixture Main' '*' 20 || fail "the fixture's window did not appear"
wintext wait 'Fixture Owned' '*' 5 || fail "the fixture's owned window did not appear"
main=$(dump 'Fixture Main')
main_handle=$(top_handle "$main")
expect_line "$main" "^top $main_handle pid=[0-9]+ class=WintextFixture owner=0x0+ visible=1 enabled=1 appwindow=0 ownervisible=0 rect=[-0-9,x]+ text=Fixture Main$" \
  "the main window's line"
expect_line "$main" "^child 0x[0-9a-f]+ parent=$main_handle class=Edit id=1 visible=1 enabled=1 tabstop=1 rect=[-0-9,x]+ text=42$" \
  "the edit box's line"
expect_line "$main" " class=Button id=2 .* button=groupbox checked=0 .*text=Classes$" "the group box"
expect_line "$main" " class=Button id=3 .* tabstop=0 button=radio checked=0 .*text=First$" \
  "the unchecked radio button"
expect_line "$main" " class=Button id=4 .* button=radio checked=1 .*text=Second$" \
  "the checked radio button"
expect_line "$main" ' class=Static id=5 .* text=Číslo\\tdva$' "the label's UTF-8 text, tab escaped"

owned=$(dump 'Fixture Owned')
expect_line "$owned" "^top 0x[0-9a-f]+ .* owner=$main_handle .* ownervisible=1 " \
  "the owned window's owner, shown"

# Wine keeps a menu's items in the process that made it: another process may not read them.
if grep -q '^menu .* items=' <<<"$main"; then
  expect_line "$main" " position=0 type=string rightjustify=0 checked=0 grayed=0 popup=1 text=&File$" \
    "the menu bar's first item"
  expect_line "$main" " position=0.0 type=string rightjustify=0 checked=1 .* text=&Checked$" \
    "the checked submenu item"
  expect_line "$main" " position=1 type=string rightjustify=1 .* text=&Info$" \
    "the right-justified command"
  echo "the menu bar was read across processes"
else
  expect_line "$main" "^menu $main_handle unreadable error=" "a menu bar said to be unreadable"
  echo "the menu bar could not be read across processes: $(grep '^menu ' <<<"$main")"
fi

wintext gone 'No Such Window' '*' 1 || fail "gone waited for a window that never was"
! wintext wait 'Fixture Main' 'NoSuchClass' 1 || fail "wait matched a window of another class"

xdotool windowactivate --sync "$(xdotool search --sync --onlyvisible --name '^Fixture Owned$' | head -n 1)"
xdotool key alt+F4
wintext gone 'Fixture Main' '*' 10 || fail "the fixture's window did not go"
expect_clean_exit "Alt+F4 on the owned window"
echo "PASS: wintext read another process's windows, their owner, and saw them go"
