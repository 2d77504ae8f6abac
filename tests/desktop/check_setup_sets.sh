#!/usr/bin/env bash
# Checks the package sets of scripts/setup.sh: running the program (scripts/run.sh) installs
# none of the test tools, and the test set holds everything the run set does.
# Usage: check_setup_sets.sh SETUP_SCRIPT
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
setup=$1

run=$("$setup" --list run)
all=$("$setup" --list test)
echo "run set: $(echo $run)"
for package in $run; do
    grep -qx "$package" <<<"$all" || fail "$package is in the run set but not in the test set"
done
for tool in xvfb xdotool imagemagick valgrind clang lintian libbenchmark-dev appstream \
    desktop-file-utils at-spi2-core dbus-daemon; do
    grep -qx "$tool" <<<"$all" || fail "the test set has no $tool"
    ! grep -qx "$tool" <<<"$run" || fail "the run set installs the test tool $tool"
done
echo "PASS"
