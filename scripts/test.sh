#!/usr/bin/env bash
# Builds Tessarin and runs every test, once in a normal build and once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then builds the Windows program and tests
# it under Wine (scripts/test-windows.sh), unless TESSARIN_WINDOWS_TESTS=off.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
for preset in asan default; do
    echo "== $preset build"
    cmake --preset "$preset" -DBUILD_TESTING=ON >/dev/null
    cmake --build --preset "$preset" -j"$(nproc)"
    ctest --preset "$preset"
done
if [ "${TESSARIN_WINDOWS_TESTS:-on}" != off ]; then
    scripts/test-windows.sh
fi
