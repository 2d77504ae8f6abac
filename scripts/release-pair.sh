#!/usr/bin/env bash
# One release and architecture of scripts/release.sh, which runs many of them side by side
# from one tree (with make), in two steps, each writing only into the pair's own folder:
#   build  builds the published source package DSC as Debian's build daemons do
#          (scripts/build-deb.sh with DSC and OUT_DIR), and checks that the source package
#          its .changes file lists is the published one: its every file there, with the same
#          checksum;
#   check  checks the packages in OUT_DIR (scripts/check-deb.sh: another architecture's
#          autopkgtest runs in a plain system of its release and architecture), the amd64
#          ones upgraded by piuparts from EARLIER_DEB when given.
# Usage: scripts/release-pair.sh [--log LOG] build RELEASE ARCH DSC OUT_DIR
#        scripts/release-pair.sh [--log LOG] check RELEASE ARCH OUT_DIR [EARLIER_DEB]
#   --log  appends all that the step prints to LOG, and prints only a line of how it went
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"
# make's own flags (its jobs, -k) are not for the makes of the builds.
unset MAKEFLAGS MFLAGS MAKELEVEL

log=
if [ "${1:-}" = --log ] && [ $# -ge 2 ]; then
    log=$2
    shift 2
fi
step=${1:-} release=${2:-} arch=${3:-}
case "$step:$#" in
    build:5) ;;
    check:4 | check:5) ;;
    *)
        echo "usage: $0 [--log LOG] build RELEASE ARCH DSC OUT_DIR" \
            "| check RELEASE ARCH OUT_DIR [EARLIER_DEB]" >&2
        exit 2
        ;;
esac
# The step itself, run again without --log.
if [ -n "$log" ]; then
    status=0
    "$0" "$@" >>"$log" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then
        echo "== $release $arch: $step passed in $SECONDS s"
    else
        echo "== $release $arch: $step failed in $SECONDS s; its log: $log"
    fi
    exit "$status"
fi

# Checks that the source package the build in OUT_DIR lists in its .changes file is DSC with
# its other files beside it, to the byte.
# Usage: check_same_source DSC OUT_DIR
check_same_source()
{
    local dsc=$1 out=$2 version published
    version=$(sed -n 's/^Version: //p' "$dsc")
    published=$(dirname "$dsc")
    local changes=$out/tessarin_${version}_$arch.changes
    [ -f "$changes" ] || die "the $release $arch build left no $changes"
    local sum file listed=false
    while read -r sum file; do
        case "$file" in
            *.dsc | *.debian.tar.xz | *.orig.tar.xz) ;;
            *) continue ;;
        esac
        [ "$file" = "${dsc##*/}" ] && listed=true
        [ -f "$published/$file" ] || die "$changes lists $file, which is not published"
        [ "$(sha256sum <"$published/$file" | cut -d' ' -f1)" = "$sum" ] ||
            die "the $arch build's $file is not the published one ($changes: $sum)"
    done < <(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $1, $3 }' \
        "$changes")
    $listed || die "$changes does not list the source package ${dsc##*/}"
}

if [ "$step" = build ]; then
    dsc=$4 out=$5
    "$here/build-deb.sh" "$release" "$arch" "$dsc" "$out"
    check_same_source "$dsc" "$out"
    echo "the $release $arch build lists the published source package ${dsc##*/}"
    exit 0
fi

out=$4 earlier=${5:-}
"$here/check-deb.sh" ${earlier:+--upgrade-from "$earlier"} "$release" "$arch" "$out"
