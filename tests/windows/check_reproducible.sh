#!/usr/bin/env bash
# The Windows downloads as a distributor checks them: the program, the zip, the installer and
# the MSI, built twice from two copies of the source in folders of different names, the second
# time with Qt built again in another folder (scripts/windows-qt.sh --elsewhere, kept in the
# cache for the next run), one build after the other and without SOURCE_DATE_EPOCH, are the
# same to the byte, carry the date of the release, not of the build, and name none of the
# folders they were built in.
# Usage: check_reproducible.sh SOURCE_DIR WORK_DIR   (with TESSARIN_WINDOWS_QT set, as
#        scripts/test-windows.sh does)
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
report_failures
source_dir=$(realpath "$1") work_dir=$(realpath -m "$2")
need git cmp unzip
# Builds with the tools that build the downloads (scripts/windows-chroot.sh).
build_system=$(realpath "$(dirname "$0")/../../scripts/windows-chroot.sh")
unset SOURCE_DATE_EPOCH
source "$(dirname "$0")/../../scripts/cache.sh"
first_qt=$TESSARIN_WINDOWS_QT
echo "# building Qt for Windows in another folder, the first time only"
second_qt=$("$(dirname "$0")/../../scripts/windows-qt.sh" --elsewhere)
[ "$second_qt" != "$first_qt" ] || fail "the second Qt is the first"

rm -rf "$work_dir"
for copy in first second-copy; do
    TESSARIN_WINDOWS_QT=$first_qt
    [ "$copy" = first ] || TESSARIN_WINDOWS_QT=$second_qt
    echo "# building in $work_dir/$copy with the Qt in $TESSARIN_WINDOWS_QT"
    mkdir -p "$work_dir/$copy"
    git -C "$source_dir" ls-files -z | (cd "$source_dir" && xargs -0 cp --parents -t \
        "$(realpath "$work_dir/$copy")")
    (cd "$work_dir/$copy" && quietly "$build_system" cmake --preset windows -DBUILD_TESTING=OFF &&
        quietly "$build_system" cmake --build build/windows --target tessarin installer_languages notices &&
        cd build/windows && quietly "$build_system" cpack)
done

one=$work_dir/first/build/windows
two=$work_dir/second-copy/build/windows
status=0
for file in tessarin.exe Tessarin-*-win64.zip Tessarin-*-win64-setup.exe Tessarin-*-win64.msi; do
    first=$(ls "$one"/$file) second=$(ls "$two"/$file)
    if cmp "$first" "$second"; then
        echo "the same: ${file##*/} ($(sha256sum <"$first" | cut -c1-16))"
    else
        echo "FAIL: ${file##*/} differs between the two builds" >&2
        status=1
    fi
done
[ "$status" = 0 ] || exit 1

echo "# no folder of the build is named in the files"
unzip -q -d "$work_dir/unzipped" "$(ls "$one"/Tessarin-*-win64.zip)"
for folder in "$source_dir" "$work_dir" "$first_qt" "$second_qt" "$tessarin_cache"; do
    named=$(grep -rlaF "$folder" "$work_dir/unzipped") || true
    [ -z "$named" ] || fail "$folder is named in:" $named
done

echo "# the zip's files carry the release's date"
release=$(sed -n 's/^ -- .*>  //p' "$source_dir/dist/changelog.in" | head -n 1)
want=$(TZ=UTC date --date="$release" +%Y%m%d.%H%M%S)
dates=$(zipinfo -T "$(ls "$one"/Tessarin-*-win64.zip)" | awk '/^[-d]/ { print $7 }' | sort -u)
[ "$dates" = "$want" ] || fail "the zip's files are dated $(echo $dates), not $want"
rm -rf "$work_dir"
echo "PASS"
