#!/usr/bin/env bash
# The Windows program as a Windows user meets it, under Wine on a private X server with a
# window manager: installed silently by its installer for all users, started from where it
# was installed, used (the About box's menu opening the licences too), closed, and
# uninstalled silently, which must leave nothing behind.
# Usage: installed_program.sh SETUP_EXE RES_DIR START_SHOWN_EXE [SCREENSHOT_DIR]
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
report_failures
source "$(dirname "$0")/../dice_faces.sh"
source "$(dirname "$0")/installations.sh"
setup=$1 res=$2 start_shown=$3 shots=${4:-}
need xdotool xwininfo xprop import compare convert openbox wrestool file strings
[ -f "$faketime_library" ] || skip "libfaketime is not installed"

start_xvfb 1280x1024
start_window_manager
start_wine_prefix

program_files=$WINEPREFIX/drive_c/Program\ Files/Tessarin
start_menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessarin'

prefix_listing >"$work/before.txt"
registry_naming tessarin velmaro >"$work/registry-before.txt"

echo "# the installer installs silently for all users under Program Files"
wine "$setup" /S /AllUsers
wineserver -w
for file in tessarin.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
    libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll Uninstall.exe; do
    [ -f "$program_files/$file" ] || fail "the installer did not install $file"
done
# One Windows style plugin, with the Vista look and the Windows 11 one.
styles=$(ls "$program_files/styles" 2>/dev/null || true)
[ "$styles" = qmodernwindowsstyle.dll ] ||
    fail "the styles folder holds $(echo $styles), not the one Windows style plugin"
[ -z "$(find "$program_files" -path '*/imageformats/*')" ] || fail "an image plugin was installed"
[ -f "$start_menu/Tessarin.lnk" ] || fail "no Start-menu shortcut"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
    fail "no entry in the list of installed programs"

echo "# tessarin.exe opens no console and carries its icon, version and manifest"
exe=$program_files/tessarin.exe
[[ $(file -b "$exe") == *'(GUI)'* ]] || fail "tessarin.exe is not a GUI program: $(file -b "$exe")"
wrestool -x --type=group_icon --name=MAINICON "$exe" >"$work/icon.ico"
# wrestool rebuilds an icon file from the resources, with some padding after the image.
cmp -s -n "$(stat -c %s "$res/MAINICON.ico")" "$work/icon.ico" "$res/MAINICON.ico" ||
    fail "the icon resource MAINICON is not the program icon"
version=$(wrestool -x --raw --type=version "$exe" | strings -el)
for field in ProductName FileDescription FileVersion LegalCopyright; do
    grep -qx "$field" <<<"$version" || fail "the version resource has no $field"
done
grep -qx Tessarin <<<"$version" || fail "the version resource does not name Tessarin"
manifest=$(wrestool -x --raw --type=24 "$exe")
[[ $manifest == *PerMonitorV2* && $manifest == *supportedOS* ]] ||
    fail "the manifest asks for no per-monitor DPI awareness or names no Windows version"

start_installed()
{
    launch "$@"
    dice=$(wait_for_window Tessarin) || program_failed "shows no window titled Tessarin"
}

# Fails, saying whether the program is still running or how it ended, and which windows
# the screen shows.
program_failed()
{
    local state
    if has_ended "$program_pid"; then
        wait_for_exit "$program_pid"
        state="ended with exit code $exit_code"
    else
        state="is still running"
    fi
    local windows
    windows=$({ xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null || true; } |
        paste -sd ,)
    fail "tessarin.exe $1 after $wait_limit s: it $state; the screen shows: ${windows:-nothing}"
}

# Whether the first die's place shows this face; sets shown.
first_face_is()
{
    shown=$(face_at "$first")
    [ "$shown" = "$1" ]
}

load_face_pictures "$res"

# One Wine server for every run of the program, started and booted with the true clock: the
# first process of a new server starts Wine's own boot programs, and only Tessarin may run
# with the clock stopped (Wine's boot program divides by the time it measures).
# Windows 11, as most users have it.
wineserver -w
wineserver -p
set_windows_version 11

echo "# started from where it was installed, it shows the dice window at its size"
start_installed wine "C:\\Program Files\\Tessarin\\tessarin.exe"
read -r _ _ width height < <(window_geometry "$dice")
[ "$width x $height" = "177 x 122" ] || fail "client area is $width x $height"
[ -z "$(xdotool search --onlyvisible --name '^About$' 2>/dev/null || true)" ] ||
    fail "the About box shows at start"
wait_for_faces "" ""

roll_at_frozen_clock wine ${shots:+"$shots"}

echo "# the About box's menu opens LICENSE.txt, which says that Qt is carried, in Notepad"
# Windows opens a text file in Notepad; a fresh Wine prefix has no such association.
wine reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1
wine reg add 'HKCR\txtfile\shell\open\command' /ve /d 'notepad.exe "%1"' /f >/dev/null 2>&1
xdotool mousemove --window "$dice" 89 63 click 1
about=$(wait_for_window About) || fail "no About window after '!'"
xdotool mousemove --window "$about" 60 90 click 3
# The menu, a window of the program's own without a title of its own, takes the keyboard.
wait_for_window tessarin >/dev/null || fail "a right-click on the About box opens no menu"
xdotool key l
notepad=$(wait_for_window "LICENSE.txt - Notepad") || fail "Licences opened no LICENSE.txt"
press_keys "$notepad" alt+F4
wait_for_no_window "LICENSE.txt - Notepad" || fail "Notepad did not close"
press_keys "$about" Return
wait_for_no_window About || fail "Enter did not hide the About box"

echo "# closing the dice window with Alt+F4 ends the program with exit code 0"
press_keys "$dice" alt+F4
wait_for_exit "$program_pid"
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing the dice window"

# In another language the program starts in it: wider where German needs room, and turned
# over from right to left in Hebrew, with the first die on the right. Tab and Enter roll, in
# any language.
for locale in de_DE he_IL; do
    echo "# in $locale, one die rolled right after 12:00:00.000 shows 3 at the first die's place"
    start_installed env LANG="$locale.UTF-8" LC_ALL="$locale.UTF-8" \
        wine "C:\\Program Files\\Tessarin\\tessarin.exe"
    read -r _ _ width height < <(window_geometry "$dice")
    [ "$height" = 122 ] || fail "in $locale the client area is $width x $height"
    first=24
    if [ "$locale" = he_IL ]; then
        first=$((width - 24 - 33 + 1)) # the picture keeps to the right of its mirrored place
    else
        [ "$width" -gt 177 ] || fail "in German the window did not widen: $width x $height"
    fi
    press_keys "$dice" Tab Return
    shown=
    wait_until "$wait_limit" first_face_is 3 ||
        fail "in $locale the first die shows '$shown', not 3, at x $first of $width"
    [ -n "$shots" ] && import -window "$dice" "$shots/dice-wine-$locale.png"
    press_keys "$dice" alt+F4
    wait_for_exit "$program_pid"
    [ "$exit_code" = 0 ] || fail "in $locale the exit code is $exit_code"
done

echo "# on Windows 10, in the Vista look, the dice window has the same size"
set_windows_version 10
start_installed wine "C:\\Program Files\\Tessarin\\tessarin.exe"
read -r _ _ width height < <(window_geometry "$dice")
[ "$width x $height" = "177 x 122" ] || fail "on Windows 10 the client area is $width x $height"
xdotool mousemove --window "$dice" 145 104 click 1
xdotool mousemove --window "$dice" 37 103 click 1
wait_for_faces 3 3
[ -z "$shots" ] || import -window "$dice" "$shots/dice-wine-windows10.png"
press_keys "$dice" alt+F4
wait_for_exit "$program_pid"
[ "$exit_code" = 0 ] || fail "on Windows 10 the exit code is $exit_code"
set_windows_version 11

# Prints the id of a window titled Tessarin whose X property has the given value, mapped or
# not, or fails.
dice_window_with()
{
    local window
    for window in $(xdotool search --name '^Tessarin$' 2>/dev/null || true); do
        [[ $(xprop -id "$window" "$1" 2>/dev/null) == *$2* ]] && echo "$window" && return 0
    done
    return 1
}

# Starts the installed program as a shortcut with a "Run" setting does and waits until its
# window has the given X state. A minimised window is not mapped, so this looks at every
# window with the title.
start_shown_as()
{
    launch wine "$start_shown" "$1" "C:\\Program Files\\Tessarin\\tessarin.exe"
    local shown
    shown=$(wait_until "$wait_limit" dice_window_with "$2" "$3") ||
        program_failed "shows no dice window $4"
    # Brought to the front, as from the task bar, and closed as a user does.
    xdotool windowactivate "$shown"
    dice=$(wait_for_window Tessarin) || fail "the $4 dice window does not come to the front"
    press_keys "$dice" alt+F4
    wait_for_exit "$program_pid"
    [ "$exit_code" = 0 ] || fail "started $4, the exit code is $exit_code"
}

echo "# started minimised or maximised, as a shortcut set to run that way starts it"
start_shown_as 7 WM_STATE Iconic minimised
start_shown_as 3 _NET_WM_STATE _NET_WM_STATE_MAXIMIZED maximised

# Wine's session ends as Windows's does, and its server with it, so that the uninstaller's
# end can be waited for.
end_wine_server

echo "# the uninstaller removes everything silently"
wine "$program_files/Uninstall.exe" /S
wineserver -w
prefix_listing >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" || fail "the uninstaller left files behind"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry is still there"
wineserver -w
registry_naming tessarin velmaro | diff "$work/registry-before.txt" - ||
    fail "the registry still names the program"
echo "all Windows end-to-end checks passed"
