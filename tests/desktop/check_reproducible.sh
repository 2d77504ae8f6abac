#!/usr/bin/env bash
# Builds the program and its Debian package twice, in two different build directories with
# the same SOURCE_DATE_EPOCH, and checks that the two packages are byte for byte the same.
# Usage: check_reproducible.sh SOURCE_DIR WORK_DIR CXX_COMPILER BUILD_TYPE
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
source_dir=$1 work_dir=$2 compiler=$3 build_type=$4

need dpkg-deb cmp
# The date of the release in dist/changelog.in.
export SOURCE_DATE_EPOCH=1797336000

# Two directories at the same depth: only their names differ.
rm -rf "$work_dir"
for build in one two; do
    echo "# building in $work_dir/$build"
    cmake -S "$source_dir" -B "$work_dir/$build" -DCMAKE_CXX_COMPILER="$compiler" \
        -DCMAKE_BUILD_TYPE="$build_type" -DBUILD_TESTING=OFF \
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
    cmake --build "$work_dir/$build" -j2 --target tessarin desktop_files >/dev/null
    (cd "$work_dir/$build" && cpack -G DEB -B "$work_dir/$build/package" >/dev/null)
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
