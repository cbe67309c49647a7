#!/bin/sh
# Runs a command whose test matches its output with PASS_REGULAR_EXPRESSION, which CTest checks
# instead of the exit status: a wrong status is then said in a line the test's
# FAIL_REGULAR_EXPRESSION matches. The output passes unchanged.
#   expect_status.sh STATUS COMMAND [ARGUMENT...]
expected=$1
shift
status=0
"$@" || status=$?
[ "$status" -eq "$expected" ] || echo "expect_status.sh: exit status $status, expected $expected"
exit "$status"
