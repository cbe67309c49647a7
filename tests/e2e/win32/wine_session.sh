# Shared by the scripts that drive Windows programs under Wine: source it after x_session.sh,
# passing the Wine prefix and the wintext executable. It gives the script the prefix's Wine
# session to itself, on this script's display, and ends that session on every way out.
#   source wine_session.sh PREFIX WINTEXT

export WINEPREFIX=$1
wintext_exe=$2
# No debug channels, and no prompts to install Mono or Gecko; UTF-8 for Unix file names and
# text whatever the caller's shell has set, as wine-run.sh does.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

# A running session keeps the display its desktop process started on: end it first.
wineserver -k 2>/dev/null || true
wineserver -w
at_exit+=('wineserver -k 2>/dev/null; wineserver -w')
# The server and the session's services (desktop, device manager) inherit the output of
# whatever starts them and would hold a caller's pipe open: they start here, detached.
wineserver -p </dev/null >/dev/null 2>&1
timeout 60 wine "$wintext_exe" list </dev/null >/dev/null 2>&1 ||
  fail "Wine did not start in $WINEPREFIX"

wintext() { timeout 60 wine "$wintext_exe" "$@" </dev/null; }

# Prints the dump of the windows titled $1 (of class $2, or any), or fails saying so.
dump() {
  wintext dump "$1" "${2:-*}" || fail "no window titled \"$1\" of class ${2:-any}"
}

# expect_line DUMP REGEX WHAT: fails unless a line of DUMP matches the extended REGEX.
expect_line() {
  grep -Eq -- "$2" <<<"$1" || fail "$3; the windows read:
$1"
}

# The handle of the first top-level window in a dump.
top_handle() { awk '$1 == "top" {print $2; exit}' <<<"$1"; }

# The numbers after the number's edit box (the results, which labels or read-only edit boxes
# hold), and the checked radio button's text, from a dump of the main window.
results() {
  awk '$1 == "child" && $4 ~ /^class=(Edit|Static)$/ {
      text = $0; sub(/.* text=/, "", text)
      if (seen && text ~ /^-?[0-9]+$/) print text
      if ($4 == "class=Edit") seen = 1
    }' <<<"$1" | paste -sd ' '
}
checked_class() { sed -n 's/^child .* button=radio checked=1 .* text=//p' <<<"$1"; }

# Points Wine's browser at a stand-in that only appends each address to $work/opened, never the
# network: winebrowser opens an address with the first program of the comma-separated
# "Browsers" value that runs. The value goes again before the session ends.
use_stand_in_browser() {
  printf '#!/bin/sh\necho "$1" >> "%s/opened"\n' "$work" >"$work/browser"
  chmod +x "$work/browser"
  local key='HKCU\Software\Wine\WineBrowser'
  wine reg add "$key" /v Browsers /t REG_SZ /d "$work/browser" /f </dev/null >/dev/null 2>&1 ||
    fail "could not point Wine's browser at the stand-in"
  # First among the exit commands, while the session still runs.
  at_exit=("timeout 20 wine reg delete '$key' /v Browsers /f </dev/null >/dev/null 2>&1"
    "${at_exit[@]}")
}

# expect_opened ADDRESS: waits until the stand-in browser was handed ADDRESS, or fails.
expect_opened() {
  for _ in $(seq 50); do
    [[ -s "$work/opened" ]] && break
    sleep 0.1
  done
  [[ "$(cat "$work/opened" 2>/dev/null)" == "$1" ]] ||
    fail "the link opened: $(cat "$work/opened" 2>/dev/null || echo nothing)"
}

# Starts the program in $work/app as a user does, in its own folder, and waits for its main
# window: sets pid, title and window (the X window, activated), or fails saying what Wine said.
start_program() {
  (cd "$work/app" && exec wine kvintor-calculator.exe) </dev/null >"$work/program.log" 2>&1 &
  pid=$!
  title='Kvintor Calculator'
  wintext wait "$title" '*' 30 ||
    fail "no window titled \"$title\" appeared; Wine said: $(cat "$work/program.log")"
  window=$(main_window) || fail "the main window did not appear on the X display"
}
