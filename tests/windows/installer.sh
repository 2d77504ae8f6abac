#!/usr/bin/env bash
# The Windows installer as its users meet it, under Wine on a private X server: installed
# silently for the current user (the default) and for all users, each where it belongs and
# with a complete entry in the list of installed programs; an older version upgraded in
# place; a running Tessarin left alone; its first page in the user's language, or in English
# where the installer tool has no words of that language; and both installations removed
# again without a trace.
# Usage: installer.sh BUILD_DIR [SCREENSHOT_DIR]
#   BUILD_DIR is the Windows build, packed: its installer is the new version, and an older
#   version is packed from it here.
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
report_failures
build=$(realpath "$1") shots=${2:-}
need xdotool wrestool import
source "$(dirname "$0")/installations.sh"
# Packs with the tools that built the program (scripts/windows-chroot.sh).
build_system=$(realpath "$(dirname "$0")/../../scripts/windows-chroot.sh")
setup=$(ls "$build"/Tessarin-*-win64-setup.exe)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
maker=$(sed -n 's/^TESSARIN_MAKER:STRING=//p' "$build/CMakeCache.txt")
web_address=$(sed -n 's/^TESSARIN_WEB_ADDRESS:STRING=//p' "$build/CMakeCache.txt")
nsis_languages=/usr/share/nsis/Contrib/Language\ files

start_xvfb 1280x1024
start_window_manager
start_wine_prefix
wineserver -p

user_name=$(id -un)
user_dir='C:\users\'"$user_name"'\AppData\Local\Programs\Tessarin'
all_dir='C:\Program Files\Tessarin'
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessarin'
all_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessarin'
user_menu=$WINEPREFIX/drive_c/users/$user_name/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
all_menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs

# An older version, packed from the same build with another version number and one file
# more, which the upgrade must take away.
old_version=1.1
mkdir -p "$work/old-only"
echo "only in $old_version" >"$work/old-only/old-only.txt"
(cd "$build" && "$build_system" cpack -G NSIS -R "$old_version" -B "$work/old" \
    -D "CPACK_INSTALLED_DIRECTORIES=$work/old-only;." >"$work/old-cpack.log") ||
    { cat "$work/old-cpack.log"; fail "could not pack version $old_version"; }
old_setup=$(ls "$work"/old/Tessarin-*-setup.exe)

prefix_listing >"$work/before.txt"
registry_naming tessarin "$maker" >"$work/registry-before.txt"

echo "# the installer asks Windows for no administrator rights"
[[ $(wrestool -x --raw --type=24 "$setup") == *'level="asInvoker"'* ]] ||
    fail "the installer's manifest asks for more than the user's own rights"

# Checks the whole entry in the list of installed programs of a scope.
check_entry()
{
    local key=$1 dir=$2 want_version=$3
    local -A want=(
        [DisplayName]=Tessarin [DisplayVersion]=$want_version [Publisher]=$maker
        [DisplayIcon]="$dir\\tessarin.exe,0" [URLInfoAbout]=$web_address
        [InstallLocation]=$dir [UninstallString]="\"$dir\\Uninstall.exe\""
        [QuietUninstallString]="\"$dir\\Uninstall.exe\" /S" [NoModify]=0x1 [NoRepair]=0x1)
    local name value
    for name in "${!want[@]}"; do
        value=$(registry_value "$key" "$name")
        [ "$value" = "${want[$name]}" ] ||
            fail "$key: $name is '$value', not '${want[$name]}'; $(cat "$work/reg.log")"
    done
    # The size the list shows, in KiB: its files' together, give or take one per file.
    local size files bytes
    size=$(($(registry_value "$key" EstimatedSize)))
    files=$(find "$(unix_path "$dir")" -type f | wc -l)
    bytes=$(find "$(unix_path "$dir")" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum }')
    ((size > 0 && size >= bytes / 1024 - files && size <= bytes / 1024 + files)) ||
        fail "$key: EstimatedSize is $size KiB for files of $((bytes / 1024)) KiB;" \
            "$(cat "$work/reg.log")"
}

# Checks that a scope's installation is complete: its files, shortcut and entry.
check_installed()
{
    local dir=$1 menu=$2 key=$3 want_version=$4
    local folder
    folder=$(unix_path "$dir")
    for file in tessarin.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
        LICENSE.txt licences/qt6-base.txt licences/LGPL-3.0-only.txt Uninstall.exe; do
        [ -f "$folder/$file" ] || fail "$dir has no $file"
    done
    [ -f "$menu/Tessarin.lnk" ] || fail "no Start-menu shortcut Tessarin in $menu"
    check_entry "$key" "$dir" "$want_version"
}

echo "# /S installs for the current user alone: own programs folder, Start menu and entry"
run_setup "$setup" /S
check_installed "$user_dir" "$user_menu" "$user_key" "$version"
[ ! -e "$(unix_path "$all_dir")" ] || fail "a per-user install wrote to Program Files"
[ -z "$(registry_value "$all_key" DisplayName)" ] || fail "a per-user install wrote to HKLM"
[ ! -e "$all_menu/Tessarin.lnk" ] || fail "a per-user install wrote to everyone's Start menu"

echo "# /AllUsers installs for everyone beside it: Program Files, everyone's Start menu, HKLM"
run_setup "$setup" /S /AllUsers
check_installed "$all_dir" "$all_menu" "$all_key" "$version"
check_installed "$user_dir" "$user_menu" "$user_key" "$version"

echo "# a running Tessarin stops the installer and the uninstaller before they change anything"
start wine "$user_dir\\tessarin.exe"
running=$started_pid
dice=$(wait_for_window Tessarin) || fail "the installed program shows no window"
prefix_listing >"$work/running.txt"
status=0
wine "$setup" /S /CurrentUser || status=$?
[ "$status" != 0 ] || fail "the installer went on while Tessarin was running"
# In place (_?=), the uninstaller's exit code is its own, not that of its copy in Temp.
status=0
wine "$(unix_path "$user_dir")/Uninstall.exe" /S "_?=$user_dir" || status=$?
[ "$status" != 0 ] || fail "the uninstaller went on while Tessarin was running"
prefix_listing | diff "$work/running.txt" - || fail "a blocked run changed files"
check_installed "$user_dir" "$user_menu" "$user_key" "$version"
press_keys "$dice" alt+F4
wait_for_exit "$running"

echo "# each scope's uninstaller removes exactly its own installation"
run_setup "$(unix_path "$all_dir")/Uninstall.exe" /S
[ ! -e "$(unix_path "$all_dir")" ] || fail "the all-users uninstaller left its folder"
[ -z "$(registry_value "$all_key" DisplayName)" ] || fail "the all-users entry is still there"
[ ! -e "$all_menu/Tessarin.lnk" ] || fail "the all-users shortcut is still there"
check_installed "$user_dir" "$user_menu" "$user_key" "$version"
run_setup "$(unix_path "$user_dir")/Uninstall.exe" /S
prefix_listing | diff "$work/before.txt" - || fail "uninstalling left files behind"
registry_naming tessarin "$maker" | diff "$work/registry-before.txt" - ||
    fail "the registry still names the program"

echo "# version $version installed over $old_version: one entry, the new version, no old file"
run_setup "$old_setup" /S
check_installed "$user_dir" "$user_menu" "$user_key" "$old_version"
[ -f "$(unix_path "$user_dir")/old-only.txt" ] || fail "version $old_version lacks its own file"
prefix_listing >"$work/old.txt"
run_setup "$setup" /S
check_installed "$user_dir" "$user_menu" "$user_key" "$version"
[ ! -e "$(unix_path "$user_dir")/old-only.txt" ] || fail "the upgrade left a file of $old_version"
prefix_listing | diff <(grep -v old-only "$work/old.txt") - ||
    fail "the upgrade left other files than a fresh install"
[ -z "$(registry_value "$all_key" DisplayName)" ] || fail "the upgrade made an all-users entry"
run_setup "$(unix_path "$user_dir")/Uninstall.exe" /S
prefix_listing | diff "$work/before.txt" - || fail "uninstalling the upgrade left files behind"

# The window title the installer tool's language file gives its installer, read where the
# installer was packed: on Debian 12 that tool is only in the build system.
setup_caption()
{
    (cd "$build" && "$build_system" cat "$nsis_languages/$1.nlf") |
        sed -n '/^# \^SetupCaption/{n;p}' | tr -d '\r' | sed 's/\$(^Name)/Tessarin/'
}

# Prints the id of a mapped window with exactly this title, in any script, other than the
# window given second, or fails. (xdotool's own search compares the title in Latin-1, which
# has no Hebrew.)
window_with_caption()
{
    local id
    for id in $(xdotool search --onlyvisible --name Tessarin 2>/dev/null || true); do
        [ "$id" != "${2:-}" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] &&
            echo "$id" && return 0
    done
    return 1
}

# Waits for a window with exactly this title and prints its id.
wait_for_caption()
{
    wait_until "$wait_limit" window_with_caption "$1"
}

# Waits for another window with the same title as this one, as the installer's questions
# carry its title, and prints its id.
wait_for_other_window()
{
    local caption
    caption=$(xdotool getwindowname "$1")
    wait_until "$wait_limit" window_with_caption "$caption" "$1"
}

# Each installer window on a server of its own, which ends with it. Thai is one of the
# languages whose words for the page that asks who for come from the program's own
# catalogues; the tool has no words of Bengali at all.
end_wine_server
for locale in en_US:English de_DE:German he_IL:Hebrew th_TH:Thai bn_BD:English; do
    language=${locale#*:} locale=${locale%:*}
    echo "# in $locale the installer opens in $language, on the page that asks who for"
    caption=$(setup_caption "$language")
    start env LC_ALL="$locale.UTF-8" wine "$setup"
    window=$(wait_for_caption "$caption") ||
        fail "no installer window titled '$caption' in $locale"
    [ -n "$shots" ] && sleep 1 && import -window "$window" "$shots/installer-$locale.png"
    # Cancelled as a user does: Escape, and Enter for the question whether to quit.
    press_keys "$window" Escape
    question=$(wait_for_other_window "$window") || fail "Escape asked nothing in $locale"
    press_keys "$question" Return
    wait_for_exit "$started_pid"
    # The installer's code for "cancelled by the user".
    [ "$exit_code" = 1 ] || fail "the cancelled installer ended with exit code $exit_code in $locale"
    wineserver -w
done
prefix_listing | diff "$work/before.txt" - || fail "opening the installer changed files"
echo "all installer checks passed"
