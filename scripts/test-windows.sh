#!/usr/bin/env bash
# Builds the Windows program (scripts/build-windows.sh) and tests it under Wine, headless:
#   - the unit and widget tests, built as Windows programs, in a private Wine prefix;
#   - the real program, installed silently by its installer and driven as a person would
#     (tests/windows/installed_program.sh);
#   - the installer: for the current user and for all users, upgrades, a running program,
#     its languages (tests/windows/installer.sh), and signing (tests/windows/signing.sh).
# With a folder as argument, the end-to-end tests leave their screenshots there.
set -euo pipefail
cd "$(dirname "$0")/.."
screenshots=${1:+$(mkdir -p "$1" && realpath "$1")}
scripts/build-windows.sh
TESSARIN_WINDOWS_QT=$(scripts/windows-qt.sh)
export TESSARIN_WINDOWS_QT

echo "== windows: unit and widget tests under Wine"
(
    source scripts/xsession.sh
    start_xvfb
    start_wine_prefix
    # One Wine server for all the tests, instead of one started and stopped for each.
    wineserver -p
    ctest --preset windows
)

# Now and then a run of the end-to-end tests under Wine stops at a step that passes every
# other time (a command that ends in failure without saying why, a key that never arrived),
# more often on a busy machine; what Wine does there has not been pinned down. Such a run is
# reported and made once more, in a fresh prefix: a real fault still fails, twice.
once_more_if_it_fails()
{
    "$@" || {
        echo "== the run above failed (exit code $?); running it once more"
        "$@"
    }
}

echo "== windows: the installed program"
once_more_if_it_fails tests/windows/installed_program.sh \
    build/windows/Tessarin-*-win64-setup.exe res build/windows/start_shown.exe $screenshots

echo "== windows: the installer"
once_more_if_it_fails tests/windows/installer.sh build/windows $screenshots

echo "== windows: signing"
tests/windows/signing.sh build/windows
