#!/usr/bin/env bash
# The project's shell scripts pass shellcheck at the warning level, each exception disabled on
# its line with its reason. Usage: check_shell.sh SOURCE_DIR
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
need shellcheck git
cd "$1"
[ -e .git ] || skip "not a git checkout: its shell scripts are not known"
mapfile -t scripts < <(git ls-files -z | xargs -0 grep -lIE '^#!(/usr/bin/env (ba)?sh|/bin/(ba)?sh)|^# shellcheck shell=' --)
echo "${#scripts[@]} scripts"
shellcheck --external-sources --source-path=SCRIPTDIR:scripts --severity=warning "${scripts[@]}" ||
    fail "shellcheck warns of the scripts above"
echo "PASS"
