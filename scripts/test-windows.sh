#!/usr/bin/env bash
# Builds the Windows program (scripts/build-windows.sh) and tests it under Wine, headless:
#   - the unit and widget tests, built as Windows programs, in a private Wine prefix;
#   - the real program, installed silently by its installer and driven as a person would
#     (tests/windows/installed_program.sh);
#   - the installer: for the current user and for all users, upgrades, a running program,
#     its languages (tests/windows/installer.sh), and signing (tests/windows/signing.sh);
#   - the Windows Installer package, as administrators deploy it (tests/windows/msi.sh), and
#     the winget manifests of the installers (tests/windows/winget_manifests.sh);
#   - the notices and licences the downloads carry (tests/windows/notices.sh);
#   - the downloads, the same to the byte from another clone built with a Qt built in another
#     folder (tests/windows/check_reproducible.sh).
# With a folder as argument, the end-to-end tests leave their screenshots there.
# On a machine without Wine (Debian's testing release can lack it for a while), all of it runs
# under Debian 13's Wine, in the Windows build system of scripts/windows-chroot.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v wine >/dev/null; then
    echo "== windows: no Wine here; building and testing in the Debian 13 Windows build system"
    exec scripts/windows-chroot.sh scripts/test-windows.sh "$@"
fi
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
    ctest --preset windows -LE look
    # Both windows in every language, on Windows 11 in its own look and on Windows 10 in the
    # Vista look, which Qt chooses by itself from the version Windows reports.
    for look in 11:windows11 10:windowsvista; do
        echo "== windows: every language in the look of Windows ${look%%:*}"
        set_windows_version "${look%%:*}"
        TESSARIN_EXPECTED_STYLE=${look#*:} ctest --preset windows -L look
    done
)

echo "== windows: the installed program"
tests/windows/installed_program.sh \
    build/windows/Tessarin-*-win64-setup.exe res build/windows/start_shown.exe $screenshots

echo "== windows: the installer"
tests/windows/installer.sh build/windows $screenshots

echo "== windows: the Windows Installer package"
tests/windows/msi.sh build/windows res $screenshots

echo "== windows: the winget manifests"
tests/windows/winget_manifests.sh build/windows

echo "== windows: signing"
tests/windows/signing.sh build/windows

echo "== windows: the notices and licences in the downloads"
tests/windows/notices.sh build/windows

echo "== windows: the same downloads from another clone and another Qt build, built later"
tests/windows/check_reproducible.sh . build/windows-reproducible
