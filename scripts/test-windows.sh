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

# Windows has a font for every script the program's languages are written in: Nirmala UI
# for those of India, Tahoma and Leelawadee UI for Thai, Tahoma and Segoe UI for Arabic,
# Hebrew and Georgian, Malgun Gothic for Korean, and Microsoft's Chinese and Japanese fonts.
# Qt asks for none of these by name: after Tahoma, Arial and a few Chinese, Japanese and
# Korean fonts, it takes the first font that says it has the script. Wine sees the machine's
# fonts through fontconfig; the tests give it, whatever else the machine has, a fontconfig of
# their own with one Noto font for each of those scripts, as Windows has one. The program
# brings its own font for Latin, Greek and Cyrillic.
windows_script_fonts=(
    "Noto Sans Devanagari" "Noto Sans Bengali" "Noto Sans Gurmukhi" "Noto Sans Gujarati"
    "Noto Sans Tamil" "Noto Sans Telugu" "Noto Sans Kannada" "Noto Sans Malayalam"
    "Noto Sans Thai" "Noto Sans Arabic" "Noto Sans Hebrew" "Noto Sans Georgian"
    "Noto Sans CJK JP")
# Writes that fontconfig into the folder given, with links to the fonts' files, and exports it;
# Qt's offscreen platform, which asks no one for fonts and reads those of a folder, reads
# the links.
use_windows_script_fonts()
{
    local dir=$1 family files
    mkdir -p "$dir/fonts"
    for family in "${windows_script_fonts[@]}"; do
        files=$(fc-list -f '%{file}\n' ":family=$family")
        [ -n "$files" ] || fail "no font $family: install fonts-noto-core and fonts-noto-cjk"
        while read -r file; do ln -sf "$file" "$dir/fonts/"; done <<<"$files"
    done
    cat >"$dir/fonts.conf" <<END
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$dir/fonts</dir>
  <cachedir>$dir/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
END
    export FONTCONFIG_FILE=$dir/fonts.conf WINEQT_QPA_FONTDIR=Z:$dir/fonts
}

echo "== windows: unit and widget tests under Wine"
(
    source scripts/xsession.sh
    start_xvfb
    # Before the prefix is made: Wine keeps the list of fonts it found there.
    use_windows_script_fonts "$work/windows-fonts"
    start_wine_prefix
    # One Wine server for all the tests, instead of one started and stopped for each.
    wineserver -p
    # Where no window manager runs, Wine waits two seconds for one to take away each window
    # it hides, unless it places and frames its windows itself, as Windows does.
    printf '%s\n' REGEDIT4 '' '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' \
        >"$work/unmanaged.reg"
    quietly wine regedit /S "$work/unmanaged.reg"
    ctest --preset windows -LE look
    # Both windows in every language, on Windows 11 in its own look and on Windows 10 in the
    # Vista look, which Qt chooses by itself from the version Windows reports. The runs are
    # separate programs that need no keyboard focus, so they share the display and the Wine
    # server side by side.
    for look in 11:windows11 10:windowsvista; do
        echo "== windows: every language in the look of Windows ${look%%:*}"
        set_windows_version "${look%%:*}"
        TESSARIN_EXPECTED_STYLE=${look#*:} ctest --preset windows -L look --parallel "$(nproc)"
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
