#!/usr/bin/env bash
# Builds Tessarin and runs every test, once in a normal build and once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the ARM suites under qemu-user
# (scripts/test-cross.sh); then builds the Windows program and tests it under Wine
# (scripts/test-windows.sh); last, builds the web site and tests it in Chromium, Firefox ESR
# and WebKitGTK (scripts/test-web.sh; TESSARIN_WEB_TESTS=off leaves it out).
# TESSARIN_ARM_TESTS names the ARM architectures to test (default "arm64"; "arm64 armhf"
# adds the 32-bit one, which CI leaves out for time, and "" tests none);
# TESSARIN_ARM_INSTALL=on also installs each ARM package into a plain system of its
# architecture and uses it there (scripts/test-cross.sh --install; the first time a quarter
# of an hour per architecture); TESSARIN_WINDOWS_TESTS=off leaves Windows out.
# It also builds the Debian 12 amd64 package as Debian does (scripts/build-deb.sh), checks it
# with Debian's own tools (scripts/check-deb.sh), and installs and upgrades it with apt from
# a signed repository made as a release makes it (tests/deb/apt_repository.sh);
# TESSARIN_DEB_TESTS=off leaves that out.
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
scripts/setup.sh test
windows=${TESSARIN_WINDOWS_TESTS:-on}
source scripts/windows-qt-background.sh
if [ "$windows" != off ]; then
    windows_qt_start_background --elsewhere
    at_exit windows_qt_stop
fi
for preset in asan default; do
    echo "== $preset build"
    cmake --preset "$preset" -DBUILD_TESTING=ON >/dev/null
    cmake --build --preset "$preset" -j"$(nproc)"
    ctest --preset "$preset"
done
install=()
[ "${TESSARIN_ARM_INSTALL:-off}" = on ] && install=(--install)
for arch in ${TESSARIN_ARM_TESTS-arm64}; do
    scripts/test-cross.sh "$arch" "${install[@]}"
done
# While Qt for Windows may still be building in the background: the packages' builds and
# checks wait on the network and the disk much of their time.
if [ "${TESSARIN_DEB_TESTS:-on}" != off ]; then
    start=$SECONDS
    scripts/build-deb.sh bookworm amd64
    scripts/check-deb.sh bookworm amd64
    tests/deb/apt_repository.sh bookworm
    echo "== the Debian package's build and checks took $(((SECONDS - start) / 60)) min"
fi
if [ "$windows" != off ]; then
    windows_qt_wait
    scripts/test-windows.sh
fi
[ "${TESSARIN_WEB_TESTS:-on}" = off ] || scripts/test-web.sh
