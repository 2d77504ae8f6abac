#!/usr/bin/env bash
# The Windows Installer package as an administrator deploys it, under Wine on a private X
# server: its tables; installed silently for all users, with the zip's files, a shortcut and
# one entry in the list of installed programs, and the program working; upgraded in place by
# a newer version, which an older one does not undo; kept in a folder of the administrator's
# choice; removed without a trace; and neither it nor the setup program installed beside the
# other's copy.
# Usage: msi.sh BUILD_DIR RES_DIR [SCREENSHOT_DIR]
#   BUILD_DIR is the Windows build, packed: its MSI is the version under test, and a newer
#   version is packed from it here.
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
report_failures
source "$(dirname "$0")/../dice_faces.sh"
source "$(dirname "$0")/installations.sh"
build=$(realpath "$1") res=$2 shots=${3:-}
need xdotool import compare convert unzip python3
[ -f "$faketime_library" ] || skip "libfaketime is not installed"
# Packs and reads packages with the tools that built them (scripts/windows-chroot.sh).
build_system=$(realpath "$(dirname "$0")/../../scripts/windows-chroot.sh")
msi=$(ls "$build"/Tessarin-*-win64.msi)
setup=$(ls "$build"/Tessarin-*-win64-setup.exe)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
maker=$(sed -n 's/^TESSARIN_MAKER:STRING=//p' "$build/CMakeCache.txt")
web_address=$(sed -n 's/^TESSARIN_WEB_ADDRESS:STRING=//p' "$build/CMakeCache.txt")
# Tessarin's for good: a package with another one would install beside the older versions.
upgrade_code=D1E36DD2-26B0-49A8-8E5D-77AD1AF36370
# Windows Installer's exit codes, as Wine gives them: modulo 256.
error_install_failure=$((1603 % 256)) error_product_version=$((1638 % 256))

start_xvfb 1280x1024
start_window_manager
start_wine_prefix
wineserver -p

default_dir='C:\Program Files\Tessarin'
chosen_dir='C:\Dice Games\Tessarin'
uninstall_keys=(HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall
    HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall)

# The product code of a version: a name-based UUID under the upgrade code.
product_code()
{
    python3 -c 'import sys, uuid; print("{%s}" % str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' \
        "$upgrade_code" "$1"
}

# Prints the rows of one of a package's tables, without its three header lines.
table() { "$build_system" msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }
property() { table "$1" Property | awk -F '\t' -v name="$2" '$1 == name { print $2 }'; }
sequence_of() { table "$1" InstallExecuteSequence | awk -F '\t' -v a="$2" '$1 == a { print $3 }'; }

echo "# the tables: all users, the upgrade code, the version's product code, no dialogs"
declare -A want=([ALLUSERS]=1 [UpgradeCode]="{$upgrade_code}"
    [ProductCode]=$(product_code "$version") [ProductVersion]=$version [Manufacturer]=$maker)
for name in "${!want[@]}"; do
    value=$(property "$msi" "$name")
    [ "$value" = "${want[$name]}" ] || fail "the package's $name is '$value', not '${want[$name]}'"
done
! "$build_system" msiinfo tables "$msi" | grep -qx Dialog || fail "the package has dialogs"
table "$msi" Upgrade | grep -q "^{$upgrade_code}" || fail "the Upgrade table lacks the upgrade code"
# Each custom action has a number of its own, between the costing that fixes the folder and
# the entry it sets; where a build tool chooses the number, it can fall anywhere.
cost_finalize=$(sequence_of "$msi" CostFinalize) register=$(sequence_of "$msi" RegisterProduct)
for action in $(table "$msi" CustomAction | cut -f1); do
    at=$(sequence_of "$msi" "$action")
    [ -n "$at" ] && ((at > cost_finalize && at < register)) ||
        fail "custom action $action is at '$at', not between $cost_finalize and $register"
done

# A newer version, packed from the same build with one file more.
new_version=$version.1
mkdir -p "$work/new-only"
echo "only in $new_version" >"$work/new-only/new-only.txt"
(cd "$build" && "$build_system" cpack -G External -R "$new_version" -B "$work/new" \
    -D "CPACK_INSTALLED_DIRECTORIES=$work/new-only;." >"$work/new-cpack.log") ||
    { cat "$work/new-cpack.log"; fail "could not pack version $new_version"; }
new_msi=$work/new/Tessarin-$new_version-win64.msi
[ "$(property "$new_msi" ProductCode)" = "$(product_code "$new_version")" ] ||
    fail "version $new_version has not its own product code"

unzip -q -d "$work/zip" "$(ls "$build"/Tessarin-*-win64.zip)"
zip_files=$(echo "$work"/zip/*)
prefix_listing >"$work/before.txt"

# Prints each entry in the list of installed programs named Tessarin, with its version.
tessarin_entries()
{
    local root
    for root in "${uninstall_keys[@]}"; do
        # No key at all where nobody installed for the user.
        wine reg query "$root" /s >"$work/entries.txt" 2>/dev/null || true
        tr -d '\r' <"$work/entries.txt" | awk '
            /^HKEY_/ { key = $0 }
            $1 == "DisplayName" && $3 == "Tessarin" { named[key] = 1 }
            $1 == "DisplayVersion" { versions[key] = $3 }
            END { for (key in named) print key, versions[key] }'
    done
}

# Checks that exactly this version is installed in this folder: the zip's files (and the
# given other files), one shortcut, one entry, which names them.
check_installed()
{
    local want_version=$1 dir=$2 folder entries shortcuts
    shift 2
    folder=$(unix_path "$dir")
    diff -r --exclude=new-only.txt "$zip_files" "$folder" ||
        fail "$dir does not hold exactly the zip's files"
    for file in "$@"; do [ -f "$folder/$file" ] || fail "$dir lacks $file"; done
    entries=$(tessarin_entries)
    [ "$entries" = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$(product_code "$want_version") $want_version" ] ||
        fail "the list of installed programs has not one entry for version $want_version: $entries"
    local key=${entries% *} name value
    local -A want=([Publisher]=$maker [URLInfoAbout]=$web_address [InstallLocation]="$dir\\"
        [UninstallString]="MsiExec.exe /X$(product_code "$want_version")")
    for name in "${!want[@]}"; do
        value=$(registry_value "$key" "$name")
        [ "$value" = "${want[$name]}" ] ||
            fail "$key: $name is '$value', not '${want[$name]}'; $(cat "$work/reg.log")"
    done
    # Wine puts an all-users shortcut in the user's Start menu, Windows in everyone's.
    shortcuts=$(cd "$WINEPREFIX/drive_c" && find . -path '*/Start Menu/Programs/*' -name '*.lnk')
    [[ $shortcuts == *'/Start Menu/Programs/Tessarin.lnk' && $shortcuts != *$'\n'* ]] ||
        fail "the Start menu has not one Tessarin shortcut: ${shortcuts:-none}"
}

# Checks that the prefix is as it was before the first install.
check_removed()
{
    prefix_listing | diff "$work/before.txt" - || fail "$1 left files behind"
    [ -z "$(tessarin_entries)" ] || fail "$1 left an entry: $(tessarin_entries)"
    [ -z "$(registry_value 'HKLM\Software\Tessarin' InstallFolder)" ] ||
        fail "$1 left the remembered folder in the registry"
}

# msiexec takes a Unix path's slash for a switch of its own: it is given Windows paths.
windows_path() { winepath -w "$1" 2>/dev/null; }
run_msiexec() { run_setup msiexec "$@" /qn /l*v "$(windows_path "$work/msiexec.log")"; }

# Checks that the last run stopped at a launch condition with this message, once the log
# shows the property that the search before it set. (Windows adds the message to the log;
# Wine's log does not have it.)
refused_by()
{
    grep -q "^Property(S): $1" "$work/msiexec.log" ||
        msiexec_failed "the log has no '$1' to say why the package was refused"
    grep -q "^Action start .*: LaunchConditions" "$work/msiexec.log" &&
        ! grep -q "^Action start .*: CostInitialize" "$work/msiexec.log" ||
        msiexec_failed "the run did not stop at the launch conditions"
    table "$msi" LaunchCondition | cut -f2 | grep -qxF "$2" ||
        fail "no launch condition says \"$2\""
}

# Fails with the reasons the last log gives for a failed action.
msiexec_failed()
{
    fail "$1 (exit code $setup_status); from the log: $(grep -i -B5 -e 'return value 3' -e 'newer' -e 'launch' \
        -e 'error' "$work/msiexec.log" 2>/dev/null | head -n 30 || true)"
}

echo "# msiexec /i /qn installs for all users under Program Files, with no question"
run_msiexec /i "$(windows_path "$msi")" || msiexec_failed "msiexec /i ended"
check_installed "$version" "$default_dir"

echo "# the installed program starts from its shortcut's folder and rolls as it should"
launch wine "$default_dir\\tessarin.exe"
dice=$(wait_for_window Tessarin) || fail "the installed program shows no window"
load_face_pictures "$res"
roll_at_frozen_clock msi ${shots:+"$shots"}
press_keys "$dice" alt+F4
wait_for_exit "$program_pid"
[ "$exit_code" = 0 ] || fail "the installed program ended with $exit_code"

echo "# version $new_version installs over it in place: one entry, the new version"
run_msiexec /i "$(windows_path "$new_msi")" || msiexec_failed "the upgrade ended"
check_installed "$new_version" "$default_dir" new-only.txt

echo "# version $version again is refused, and changes nothing"
prefix_listing >"$work/upgraded.txt"
! run_msiexec /i "$(windows_path "$msi")" || fail "the older version installed over the newer one"
[ "$setup_status" = "$error_install_failure" ] || fail "the refusal ended with $setup_status"
refused_by "WIX_DOWNGRADE_DETECTED = $(product_code "$new_version")" \
    "A newer version of Tessarin is already installed."
prefix_listing | diff "$work/upgraded.txt" - || fail "the refused version changed files"
check_installed "$new_version" "$default_dir" new-only.txt

echo "# msiexec /x /qn removes it: no file, folder, shortcut or entry"
run_msiexec /x "$(windows_path "$new_msi")" || msiexec_failed "msiexec /x ended"
check_removed "the removal"

echo "# a folder of the administrator's choice is kept by the upgrade and emptied by removal"
# As an administrator writes it at a prompt or in a deployment script: the folder in quotes
# after the property's name. (Given to msiexec as one argument, the property and its folder
# are quoted whole, which Wine 10's msiexec does not take.)
printf 'msiexec /i "%s" INSTALLDIR="%s" /qn /l*v "%s"\r\n' "$(windows_path "$msi")" \
    "$chosen_dir" "$(windows_path "$work/msiexec.log")" >"$work/install.cmd"
run_setup cmd /c "$(windows_path "$work/install.cmd")" ||
    msiexec_failed "the install into $chosen_dir failed"
check_installed "$version" "$chosen_dir"
run_msiexec /i "$(windows_path "$new_msi")" || msiexec_failed "the upgrade in $chosen_dir failed"
check_installed "$new_version" "$chosen_dir" new-only.txt
[ ! -e "$(unix_path "$default_dir")" ] || fail "the upgrade moved to $default_dir"
run_msiexec /x "$(product_code "$new_version")" || msiexec_failed "removing by product code failed"
[ ! -e "$(unix_path "$chosen_dir")" ] || fail "the removal left $chosen_dir"
rmdir "$(unix_path "${chosen_dir%\\*}")" 2>/dev/null || true
check_removed "the removal from $chosen_dir"

echo "# the package does not install beside the setup program's copy, in either scope"
declare -A scope_name=([/CurrentUser]=this_user [/AllUsers]=all_users)
for scope in /CurrentUser /AllUsers; do
    run_setup "$setup" /S "$scope"
    prefix_listing >"$work/setup.txt"
    ! run_msiexec /i "$(windows_path "$msi")" || fail "the package installed beside the setup program's $scope copy"
    [ "$setup_status" = "$error_install_failure" ] || fail "the refusal ended with $setup_status"
    refused_by "SETUP_PROGRAM_FOR_$(tr a-z A-Z <<<"${scope_name[$scope]}") = " \
        "Tessarin is already installed by its setup program. Uninstall that copy first, then install this package."
    prefix_listing | diff "$work/setup.txt" - || fail "the refused package changed files"
    root=${uninstall_keys[1]}
    [ "$scope" = /CurrentUser ] || root=${uninstall_keys[0]}
    folder=$(registry_value "$root\\Tessarin" InstallLocation)
    run_setup "$(unix_path "$folder")/Uninstall.exe" /S
done
check_removed "the setup program's removal"

echo "# the setup program does not install beside the package's copy, in either scope"
run_msiexec /i "$(windows_path "$msi")" || msiexec_failed "msiexec /i ended"
prefix_listing >"$work/installed.txt"
for scope in /CurrentUser /AllUsers; do
    ! run_setup "$setup" /S "$scope" || fail "the setup program installed $scope beside the package"
    [ "$setup_status" = "$error_product_version" ] ||
        fail "the setup program's refusal ($scope) ended with $setup_status"
    prefix_listing | diff "$work/installed.txt" - || fail "the refused setup program changed files"
done
run_msiexec /x "$(windows_path "$msi")" || msiexec_failed "msiexec /x ended"
check_removed "the last removal"
echo "all Windows Installer package checks passed"
