#!/usr/bin/env bash
# Checks the package sets of scripts/setup.sh: running the program (scripts/run.sh) installs
# none of the test tools, and the test set holds everything the run set does; the sets that
# build the program list debian/control's build dependencies (for another architecture with
# the cross profile, under which the build machine's Qt comes too) besides their own packages.
# Usage: check_setup_sets.sh SETUP_SCRIPT
set -euo pipefail
# shellcheck source=scripts/xsession.sh
source "$(dirname "$0")/../../scripts/xsession.sh"
setup=$1
need dpkg-checkbuilddeps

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

# set | a package it must list: a build dependency of debian/control, or one of setup.sh's own
sets=(
    "run|cmake"
    "run|qt6-base-dev"
    "run|qt6-wayland"
    "arm64|qt6-base-dev:native"
    "arm64|crossbuild-essential-arm64"
    "s390x|qemu-user"
)
for entry in "${sets[@]}"; do
    IFS='|' read -r set package <<<"$entry"
    listed=$("$setup" --list "$set")
    grep -qx "$package" <<<"$listed" || fail "the $set set has no $package"
done
echo "PASS"
