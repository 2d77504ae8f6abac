#!/usr/bin/env bash
# The release's apt repository as a Debian user meets it. The amd64 packages that
# scripts/build-deb.sh left in build/deb/RELEASE/ (or FOLDER) are published in a repository
# made as scripts/release.sh makes it (scripts/apt-repository.sh, with a throwaway key),
# served over HTTP on loopback; in a plain Debian system of the release, apt then
#   - installs tessarin by name from the repository, added in a deb822 .sources file whose
#     Signed-By names the repository's key, and does not see the debug symbols there;
#   - upgrades to a newer build once it is published;
#   - refuses a repository whose InRelease, or (with no InRelease) whose Release, has one byte
#     changed, and does not upgrade to the newer build published with it;
#   - upgrades again once the repository is signed afresh.
# Usage: tests/deb/apt_repository.sh bookworm|trixie|forky [FOLDER]
# Runs as root, or as a normal user with subordinate ids (scripts/system.sh).
set -euo pipefail
# The folder given is the caller's.
built=${2:+$(realpath -m "$2")}
cd "$(dirname "$0")/../.."
source scripts/xsession.sh
source scripts/deb-builder.sh
source scripts/apt-repository.sh
release=${1:-}
case "$release" in
    bookworm | trixie | forky) ;;
    *)
        echo "usage: $0 bookworm|trixie|forky [FOLDER]" >&2
        exit 2
        ;;
esac
system_possible || fail "no user namespace with this user's ids in /etc/subuid and /etc/subgid"
scripts/setup.sh deb
scripts/setup.sh release
report_failures

built=${built:-build/deb/$release}
found=("$built"/tessarin_*_amd64.changes)
[ -f "${found[0]}" ] || fail "no amd64 packages in $built: run scripts/build-deb.sh $release amd64"
version=$(sed -n 's/^Version: //p' "${found[0]}")
deb=$built/tessarin_${version}_amd64.deb
dbgsym=$built/tessarin-dbgsym_${version}_amd64.deb

root=$work/root
# At the end the system goes first, whose files may belong to other ids, then the key.
at_exit apt_signing_key_done
at_exit "system_remove '$root' 2>/dev/null"

echo "# the repository, with the $release packages $version"
apt_signing_key "" "$work/gnupg"
repository=$work/repository
apt_repository_make "$work/reprepro" "$repository"
apt_repository_add "$release" "$built/tessarin_$version.dsc" "$deb" "$dbgsym"

# Serves the repository on a port of loopback that is free, and waits until it answers.
answers() { python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=5)' "$1" 2>/dev/null; }
start python3 -u -m http.server --bind 127.0.0.1 --directory "$repository" 0 >"$work/http.log" 2>&1
served() { grep -q 'port [0-9]' "$work/http.log"; }
wait_until "$wait_limit" served || { cat "$work/http.log" >&2; fail "the web server did not start"; }
port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/http.log" | head -n 1)
url=http://127.0.0.1:$port/
wait_until "$wait_limit" answers "${url}tessarin.asc" || {
    cat "$work/http.log" >&2
    fail "the web server on port $port does not answer"
}

echo "# a plain Debian $release system"
system_unpack "$(deb_system minbase "$release")" "$root" ||
    fail "could not unpack the plain system"
cp "$repository/tessarin.asc" "$root/usr/share/keyrings/tessarin-archive-keyring.asc"
cat >"$root/etc/apt/sources.list.d/tessarin.sources" <<EOF
Types: deb
URIs: $url
Suites: $release
Components: main
Signed-By: /usr/share/keyrings/tessarin-archive-keyring.asc
EOF
in_root()
{
    system_run "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
# shellcheck disable=SC2016 # dpkg-query's own format, not the shell's
installed_version() { in_root dpkg-query -W -f='${Version}' tessarin; }
expect_installed()
{
    local found
    found=$(installed_version) || fail "tessarin is not installed"
    [ "$found" = "$1" ] || fail "tessarin $found is installed, not $1"
}

echo "# apt-get install tessarin"
quietly in_root apt-get update
quietly in_root apt-get install -y tessarin
expect_installed "$version"
[ -x "$root/usr/games/tessarin" ] || fail "no /usr/games/tessarin"
# The debug symbols are in the debug suite alone.
! in_root apt-cache show tessarin-dbgsym >/dev/null 2>&1 ||
    fail "apt sees tessarin-dbgsym in the $release suite"
grep -qx 'Package: tessarin-dbgsym' "$repository/dists/$release-debug/main/binary-amd64/Packages" ||
    fail "the $release-debug suite has no tessarin-dbgsym"

# Publishes the package again as version VERSION: the same files, another version.
publish_build()
{
    local new=$1 unpacked=$work/unpacked
    rm -rf "$unpacked"
    dpkg-deb -R "$deb" "$unpacked" || fail "dpkg-deb could not unpack $deb"
    sed -i "s/^Version: .*/Version: $new/" "$unpacked/DEBIAN/control"
    quietly dpkg-deb --build --root-owner-group "$unpacked" "$work/tessarin_${new}_amd64.deb"
    apt_repository_add "$release" "$work/tessarin_${new}_amd64.deb"
}

echo "# a newer build published: apt-get update && apt-get upgrade takes it"
publish_build "$version+u2"
quietly in_root apt-get update
quietly in_root apt-get upgrade -y
expect_installed "$version+u2"

# A repository whose signed Release file is changed after signing: apt must refuse its
# indexes and so never see the newer build published with it. The cases: the file changed,
# and the file removed so that apt must fall back to Release and Release.gpg.
cases=(
    "InRelease -"
    "Release InRelease"
)
newest=2
for case in "${cases[@]}"; do
    read -r changed removed <<<"$case"
    newest=$((newest + 1))
    echo "# one byte of $changed changed$([ "$removed" = - ] || echo ", $removed removed")"
    publish_build "$version+u$newest"
    suite=$repository/dists/$release
    [ "$removed" = - ] || rm "$suite/$removed"
    sed -i '0,/^Origin: Tessarin$/s//Origin: Tessarim/' "$suite/$changed"
    grep -qx 'Origin: Tessarim' "$suite/$changed" || fail "could not change a byte of $changed"
    # apt 2.6 ends with 0 when a repository it had before fails its check: it warns and keeps
    # the indexes it had. Whatever its exit code, it must say the signature failed.
    status=0
    in_root apt-get update >"$work/update.log" 2>&1 || status=$?
    grep -Eqi 'GPG error|signature' "$work/update.log" || {
        cat "$work/update.log" >&2
        fail "apt-get update (exit code $status) reports no bad signature with $changed changed"
    }
    echo "apt-get update (exit code $status): $(grep -Ei -m 1 'GPG error|signature' "$work/update.log")"
    quietly in_root apt-get upgrade -y
    expect_installed "$version+u2"
done

echo "# the repository signed again: apt takes the newest build"
apt_reprepro export "$release"
quietly in_root apt-get update
quietly in_root apt-get upgrade -y
expect_installed "$version+u$newest"
echo "all checks of the $release apt repository passed"
