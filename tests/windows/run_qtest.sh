#!/usr/bin/env bash
# Runs a QtTest program built for Windows under Wine and prints its report. Under Wine a
# Windows Qt test writes nothing to a pipe, so the report goes to a file first; Wine's own
# output goes to a file too, as the services Wine starts alongside the first program keep
# whatever they inherit open long after the test has ended.
# Usage: run_qtest.sh TEST_EXE [ARGUMENTS...]
set -uo pipefail
report=$(mktemp)
trap 'rm -f "$report" "$report.wine"' EXIT
# Wine's drive Z: is the root of the file system.
wine "$@" -o "Z:${report//\//\\},txt" </dev/null >"$report.wine" 2>&1
status=$?
cat "$report" "$report.wine"
# A program Wine could not start writes nothing at all: say so, with Wine's status.
[ -s "$report" ] || echo "run_qtest.sh: $1 wrote no report; wine exited with $status" >&2
exit $status
