#!/usr/bin/env bash
# Runs a validator on installed files: fails when it reports a problem by its exit
# code or writes anything to standard error; skips when it is not installed.
# Usage: validate.sh TOOL [ARGUMENT...]
set -u
command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed"; exit 77; }
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
output=$("$@" 2>"$errors")
status=$?
# A manual page's rendering is of no interest, only the warnings about it.
[ "$1" = man ] || echo "$output"
cat "$errors" >&2
[ "$status" -eq 0 ] && [ ! -s "$errors" ]
