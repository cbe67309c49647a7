#!/usr/bin/env bash
# Fails unless kvintor-lng's manual page describes every command that its --help lists, so that
# a new command cannot ship without its entry in the page.
# Usage: check_manual_commands.sh KVINTOR_LNG MANUAL_PAGE.gz
set -euo pipefail
help=$("$1" --help)
page=$(zcat "$2")
commands=$(sed -n '/^Commands:$/,/^$/s/^  \([a-z][-a-z0-9]*\) .*/\1/p' <<<"$help")
[[ -n "$commands" ]] || { echo "FAIL: no command in kvintor-lng --help:"$'\n'"$help" >&2; exit 1; }
missing=()
for command in $commands; do
  # scdoc writes a command in bold: \fBcheck\fR
  grep -qF "\\fB$command\\fR" <<<"$page" || missing+=("$command")
done
if ((${#missing[@]} > 0)); then
  echo "FAIL: the manual page describes no ${missing[*]}" >&2
  exit 1
fi
echo "PASS: the manual page describes every command:" $commands
