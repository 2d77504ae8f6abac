#!/usr/bin/env bash
# piuparts on the amd64 packages scripts/build-deb.sh left in build/deb/RELEASE/ (or OUT_DIR),
# in a plain system of the release: installed, removed and purged; and, given --upgrade-from
# DEB, an earlier build's tessarin .deb (its -dbgsym package beside it goes along), that one
# installed first and upgraded to these (for forky, say, trixie's build, as a system upgraded
# to Debian 14 meets it). Without one it says that the upgrade test is left out. It writes its
# log beside the packages.
# Needs root, as piuparts enters its systems with chroot: scripts/check-deb.sh runs it when it
# runs as root, and CI, whose tests run as a normal user, runs it as root after them.
# Usage: scripts/piuparts.sh [--upgrade-from DEB] bookworm|trixie|forky amd64 [OUT_DIR]
caller=$PWD
cd "$(dirname "$0")/.."
source scripts/deb-builder.sh
deb_check_arguments "$caller" "$@"
[ "$arch" = amd64 ] || die "piuparts checks the amd64 packages alone"
is_root || die "piuparts needs root, as it enters its systems with chroot"

if [ -n "$upgrade_from" ]; then
    [ "$arch" = amd64 ] ||
        die "--upgrade-from is piuparts', which checks only the amd64 packages"
    [ -f "$upgrade_from" ] || die "no package $upgrade_from to upgrade from"
    [ "$(dpkg-deb -f "$upgrade_from" Package)" = tessarin ] &&
        [ "$(dpkg-deb -f "$upgrade_from" Architecture)" = "$arch" ] ||
        die "$upgrade_from is not tessarin's $arch package"
    old_version=$(dpkg-deb -f "$upgrade_from" Version)
    dpkg --compare-versions "$old_version" lt "$version" ||
        die "$upgrade_from is of version $old_version, not older than $version"
fi
work=$(mktemp -d)
at_exit "rm -rf '$work'"
plain=$(deb_system minbase "$release")

echo "== piuparts"
mirror=$(deb_mirror)
piuparts_options=()
if [ -n "$upgrade_from" ]; then
    # The earlier build, as a repository apt installs it from before the upgrade.
    earlier=$work/earlier
    mkdir -p "$earlier"
    cp "$upgrade_from" "$earlier/"
    old_dbgsym=$(dirname "$upgrade_from")/tessarin-dbgsym_${old_version}_$arch.deb
    [ ! -f "$old_dbgsym" ] || cp "$old_dbgsym" "$earlier/"
    (cd "$earlier" && dpkg-scanpackages . >Packages 2>/dev/null) ||
        die "could not index the build to upgrade from"
    piuparts_options=(--bindmount "$earlier"
                      --extra-repo "deb [trusted=yes] file://$earlier ./")
    echo "upgrading from $old_version ($upgrade_from)"
else
    echo "the upgrade test is left out: no earlier build named to upgrade from" \
        "(--upgrade-from DEB)"
fi
# piuparts writes the system's list of the archive itself.
if [ -n "$mirror" ] && suite_expired "$mirror" "$release"; then
    piuparts_options+=(--no-check-valid-until)
fi
# Debian 13's debconf leaves its temporary folder behind after configuring any package,
# which Debian 12's piuparts does not know yet.
piuparts --basetgz "$plain" --distribution "$release" ${mirror:+--mirror "$mirror"} \
    --ignore=/var/cache/debconf/tmp.ci/ "${piuparts_options[@]}" \
    --logfile "$work/piuparts.log" "$changes" >/dev/null || {
    tail -n 40 "$work/piuparts.log" >&2
    die "piuparts failed"
}
grep -E 'INFO: (PASS|Can.t test)' "$work/piuparts.log" | cut -d' ' -f3- || true
cp "$work/piuparts.log" "$out/tessarin_${version}_$arch.piuparts"
# An earlier build that apt did not take would leave the upgrade out without a failure.
[ -z "$upgrade_from" ] ||
    grep -q 'INFO: PASS: Installation, upgrade and purging tests\.$' "$work/piuparts.log" ||
    die "piuparts did not test the upgrade from $old_version; its log:" \
        "$out/tessarin_${version}_$arch.piuparts"
