#!/usr/bin/env bash
# Builds Tessarin and runs every test, once in a normal build and once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the ARM suites under qemu-user
# (scripts/test-arm.sh); then builds the Windows program and tests it under Wine
# (scripts/test-windows.sh).
# TESSARIN_ARM_TESTS names the ARM architectures to test (default "arm64"; "arm64 armhf"
# adds the 32-bit one, which CI leaves out for time, and "" tests none);
# TESSARIN_ARM_INSTALL=on also installs each ARM package into a plain system of its
# architecture and uses it there (scripts/test-arm.sh --install; needs root, and the first
# time a quarter of an hour per architecture); TESSARIN_WINDOWS_TESTS=off leaves Windows out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
for preset in asan default; do
    echo "== $preset build"
    cmake --preset "$preset" -DBUILD_TESTING=ON >/dev/null
    cmake --build --preset "$preset" -j"$(nproc)"
    ctest --preset "$preset"
done
install=()
[ "${TESSARIN_ARM_INSTALL:-off}" = on ] && install=(--install)
for arch in ${TESSARIN_ARM_TESTS-arm64}; do
    scripts/test-arm.sh "$arch" "${install[@]}"
done
if [ "${TESSARIN_WINDOWS_TESTS:-on}" != off ]; then
    scripts/test-windows.sh
fi
