#!/usr/bin/env bash
# The ARM package as a Raspberry Pi owner meets it: built as Debian builds it
# (scripts/build-deb.sh), installed with apt into a plain Debian system of its release and
# architecture (scripts/arm-system.sh, kept in the cache), and used there
# (tests/arm/installed_package.sh): its window, a roll at a frozen clock, the About box and
# exit code 0. SCREENSHOT_DIR, when given, keeps what the screen showed.
# Usage: scripts/test-arm-package.sh bookworm|trixie arm64|armhf [SCREENSHOT_DIR]
# Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deb-builder.sh
deb_arguments "$@"
[ "$arch" != amd64 ] || deb_die "the amd64 packages are checked by scripts/check-deb.sh"
screenshots=${3:+$(mkdir -p "$3" && realpath "$3")}

scripts/setup.sh test
scripts/build-deb.sh "$release" "$arch"
system=$(scripts/arm-system.sh "$arch" "$release")
packages=(build/deb/"$release"/tessarin_*_"$arch".deb)
tests/arm/installed_package.sh "$system" "${packages[0]}" res ${screenshots:+"$screenshots"}
