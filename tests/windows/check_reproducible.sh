#!/usr/bin/env bash
# The Windows downloads as a distributor checks them: the program, the zip, the installer and
# the MSI, built twice from two copies of the source in folders of different names, one build
# after the other and without SOURCE_DATE_EPOCH, are the same to the byte, and carry the date
# of the release, not of the build.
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

rm -rf "$work_dir"
for copy in first second-copy; do
    echo "# building in $work_dir/$copy"
    mkdir -p "$work_dir/$copy"
    git -C "$source_dir" ls-files -z | (cd "$source_dir" && xargs -0 cp --parents -t \
        "$(realpath "$work_dir/$copy")")
    (cd "$work_dir/$copy" && quietly "$build_system" cmake --preset windows -DBUILD_TESTING=OFF &&
        quietly "$build_system" cmake --build build/windows --target tessarin installer_languages &&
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

echo "# the zip's files carry the release's date"
release=$(sed -n 's/^ -- .*>  //p' "$source_dir/dist/changelog.in" | head -n 1)
want=$(TZ=UTC date --date="$release" +%Y%m%d.%H%M%S)
dates=$(zipinfo -T "$(ls "$one"/Tessarin-*-win64.zip)" | awk '/^[-d]/ { print $7 }' | sort -u)
[ "$dates" = "$want" ] || fail "the zip's files are dated $(echo $dates), not $want"
rm -rf "$work_dir"
echo "PASS"
