#!/usr/bin/env bash
# Runs a QtTest program built for Windows under Wine and prints its report. Under Wine a
# Windows Qt test writes nothing to a pipe, so the report goes to a file first.
# Usage: run_qtest.sh TEST_EXE [ARGUMENTS...]
set -uo pipefail
report=$(mktemp)
trap 'rm -f "$report"' EXIT
wine "$@" -o "$(winepath -w "$report"),txt" </dev/null
status=$?
cat "$report"
exit $status
