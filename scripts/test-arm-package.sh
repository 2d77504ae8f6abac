#!/usr/bin/env bash
# A package of another architecture (ARM, POWER, s390x, RISC-V or 32-bit PC) as an owner of
# such a machine meets it: built as Debian builds it
# (scripts/build-deb.sh), installed with apt into a plain Debian system of its release and
# architecture (scripts/arm-system.sh, kept in the cache), and used there
# (tests/arm/installed_package.sh): its window, a roll at a frozen clock, the About box and
# exit code 0. SCREENSHOT_DIR, when given, keeps what the screen showed.
# Usage: scripts/test-arm-package.sh bookworm|trixie|forky ARCH [SCREENSHOT_DIR]
#        ARCH: arm64, armhf, i386, ppc64el, riscv64 or s390x, of the release's
# Runs as a normal user with subordinate ids, or as root. Only turning on the emulator of
# ARCH's programs needs root, where it is not on yet (scripts/arm-system.sh --binfmt).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deb-builder.sh
deb_arguments "$@"
[ "$arch" != amd64 ] || die "the amd64 packages are checked by scripts/check-deb.sh"
screenshots=${3:+$(mkdir -p "$3" && realpath "$3")}

scripts/setup.sh test
scripts/build-deb.sh "$release" "$arch"
system=$(scripts/arm-system.sh "$arch" "$release")
packages=(build/deb/"$release"/tessarin_*_"$arch".deb)
tests/arm/installed_package.sh "$system" "${packages[0]}" res ${screenshots:+"$screenshots"}
