#!/usr/bin/env bash
# A package of another architecture (ARM, POWER, s390x, RISC-V or 32-bit PC) as an owner of
# such a machine meets it: built as Debian builds it (scripts/build-deb.sh), then its
# autopkgtest (debian/tests) in a plain Debian system of its release and architecture, where
# apt installs it with all it needs and the test uses the installed program: its window, a
# roll at a frozen clock, the About box and exit code 0. SCREENSHOT_DIR, when given, keeps
# what the screen showed.
# Usage: scripts/test-arm-package.sh bookworm|trixie|forky ARCH [SCREENSHOT_DIR]
#        ARCH: arm64, armhf, i386, ppc64el, riscv64 or s390x, of the release's
# Runs as a normal user with subordinate ids, or as root. Only turning on the emulator of
# ARCH's programs needs root, where it is not on yet (scripts/arm-system.sh --binfmt).
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
source scripts/deb-builder.sh
deb_arguments "$@"
[ "$arch" != amd64 ] || die "the amd64 packages are checked by scripts/check-deb.sh"
screenshots=${3:-}

scripts/build-deb.sh "$release" "$arch"
out=build/deb/$release
changes=("$out"/tessarin_*_"$arch".changes)
version=$(sed -n 's/^Version: //p' "${changes[0]}")
results=$(mktemp -d)
at_exit "rm -rf '$results'"
deb_autopkgtest "$release" "$arch" "$out/tessarin_$version.dsc" \
    "$out/tessarin_${version}_$arch.deb" "$results/autopkgtest"
if [ -n "$screenshots" ]; then
    mkdir -p "$screenshots"
    for shot in "$results"/autopkgtest/artifacts/*.png; do
        name=${shot##*/}
        cp "$shot" "$screenshots/${name/installed/$release-$arch}"
    done
fi
