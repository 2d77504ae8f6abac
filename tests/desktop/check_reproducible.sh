#!/usr/bin/env bash
# Builds the program and its Debian package twice, in two different build directories, and
# checks that the two packages are byte for byte the same. The first build has
# SOURCE_DATE_EPOCH set throughout, as a distribution's build does; the second has it only
# for packing, as a developer's build does, so nothing built may depend on the date.
# Usage: check_reproducible.sh SOURCE_DIR WORK_DIR BUILD_TYPE CMAKE_OPTION...
#   (the options choose the compiler or the toolchain file)
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
source_dir=$1 work_dir=$2 build_type=$3
shift 3

need dpkg-deb cmp
# The date of the release in dist/changelog.in.
release_date=1797336000

# Two directories at the same depth: only their names differ.
rm -rf "$work_dir"
for build in one two; do
    echo "# building in $work_dir/$build"
    if [ "$build" = one ]; then
        export SOURCE_DATE_EPOCH=$release_date
    else
        unset SOURCE_DATE_EPOCH
    fi
    cmake -S "$source_dir" -B "$work_dir/$build" "$@" \
        -DCMAKE_BUILD_TYPE="$build_type" -DBUILD_TESTING=OFF \
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
    cmake --build "$work_dir/$build" -j2 --target tessarin desktop_files >/dev/null
    (cd "$work_dir/$build" &&
        SOURCE_DATE_EPOCH=$release_date cpack -G DEB -B "$work_dir/$build/package" >/dev/null)
done

one=("$work_dir"/one/package/tessarin_*.deb)
two=("$work_dir"/two/package/tessarin_*.deb)
sha256sum "${one[0]}" "${two[0]}"
if ! cmp -s "${one[0]}" "${two[0]}"; then
    for build in one two; do
        dpkg-deb -x "$work_dir/$build"/package/tessarin_*.deb "$work/$build"
    done
    diff <(cd "$work/one" && find . -type f -exec sha256sum {} + | sort -k2) \
        <(cd "$work/two" && find . -type f -exec sha256sum {} + | sort -k2) >&2 || true
    fail "the two packages differ"
fi
rm -rf "$work_dir"
echo "PASS"
