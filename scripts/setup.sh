#!/usr/bin/env bash
# Installs the Debian packages Tessarin needs, skipping what is already there.
# Usage: setup.sh [--list] [run|test|windows|web|arm64|armhf|s390x|riscv64|deb|release]
#   run     what building and running the program need: the build dependencies of
#           debian/control (apt-get build-dep), and what the package depends on or
#           recommends besides
#   test    that, and what the tests, benchmarks and package checks use (the default)
#   windows what cross-building the Windows program, its Qt and its installer need, and
#           what runs and drives it under Wine
#   arm64, armhf, s390x, riscv64
#           what cross-building the program for that architecture needs (the build
#           dependencies of debian/control for it, apt-get build-dep -a ARCH: Debian's Qt for
#           it, beside the build machine's; and Debian's own cross compiler), and what runs
#           its tests under emulation; for ARM also what makes a system of that architecture
#           to install it in; adds the architecture to dpkg's list. riscv64 needs Debian 13
#           or later, the first release with it
#   deb     what building the Debian packages in clean systems (sbuild) and checking them
#           with Debian's own tools needs; run as root, it also gives root subordinate ids
#           for the user namespaces those enter, once
#   web     what tests the web site (scripts/build-web.sh, which builds it with the windows
#           set's Debian 13 build system) in the browsers: Chromium, Firefox ESR and
#           WebKitGTK's WebDriver on a private X server, Node.js and npm for the test driver
#           puppeteer-core
#   release what scripts/release.sh needs besides the deb and windows sets: the signed apt
#           repository (reprepro, GnuPG), and the loopback web server (python3) its test
#           serves it from
#   --list  prints the set's packages, one a line, and installs nothing; the build
#           dependencies as debian/control names them (dpkg-checkbuilddeps reads it): for
#           another architecture, a name without an architecture is the target's, unless the
#           package serves every architecture (Multi-Arch: foreign, as cmake)
# Debian 12 (bookworm), 13 (trixie), and testing (forky, to be Debian 14) and unstable (sid)
# are supported.
#
# Another package manager (on a fresh desktop, the automatic updates) can hold dpkg's and
# apt's locks for a while: setup.sh then says which lock and which process holds it, waits
# for it to let go, and fails only when it has not after TESSARIN_APT_WAIT.
# Environment: TESSARIN_APT_WAIT  how long to wait for another package manager, in seconds
#                                 (default 1800, half an hour)
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=scripts/debian-archive.sh
source "$(dirname "$0")/debian-archive.sh"
tree=$(cd "$(dirname "$0")/.." && pwd)
list=false
if [ "${1:-}" = --list ]; then
    list=true
    shift
fi
set_name=${1:-test}

# Testing and unstable both name themselves after the coming release.
. /etc/os-release
case "${VERSION_CODENAME:-}" in
    bookworm | trixie | forky | sid) ;;
    *)
        die "Debian 12, 13, testing (forky) or unstable expected, found" \
            "${PRETTY_NAME:-an unknown system}"
        ;;
esac

# Building takes what debian/control's Build-Depends name (and build-essential, which goes
# without saying there); running, besides, what the package depends on or recommends that
# building does not need: Qt's translations and its Wayland plugin.
run_packages=(qt6-translations-l10n qt6-wayland)

test_packages=(
    libbenchmark-dev
    fonts-dejavu-core fonts-liberation fonts-noto-cjk fonts-wqy-microhei
    fonts-lohit-beng-bengali fonts-lohit-deva fonts-lohit-gujr fonts-lohit-guru fonts-lohit-knda
    fonts-lohit-mlym fonts-lohit-taml fonts-lohit-telu fonts-noto-core fonts-thai-tlwg
    xvfb xauth xdotool x11-utils imagemagick libx11-dev openbox weston
    desktop-file-utils appstream dpkg-dev file man-db lintian shellcheck git
    at-spi2-core python3-pyatspi dbus-daemon
    valgrind clang libclang-rt-dev llvm libxcb1-dev
)

# The Windows program, its Qt and its installers are built with Debian 13's MinGW-w64 and Qt
# tools, the packages of scripts/windows-build-packages. On the other releases, whose Qt
# tools are not those of Debian 13's Qt source, all of that runs in a Debian 13 system that
# scripts/windows-chroot.sh makes with mmdebstrap (in a user namespace for a normal user:
# uidmap) and enters with bubblewrap. Here, Wine runs the tests and the installer on a
# private X server, and the tests make a certificate with openssl and check signatures with
# osslsigncode; the reproducibility check copies the source's tracked files with git into two
# folders, and the winget manifests' check reads YAML. Debian's Noto fonts stand in for those
# Windows has for the scripts of the program's languages (scripts/test-windows.sh).
windows_packages=(
    cmake osslsigncode openssl git
    wine wine64 xvfb xauth xdotool x11-utils imagemagick openbox libfaketime unzip
    icoutils file binutils python3-yaml fontconfig fonts-noto-core fonts-noto-cjk
)
case "${VERSION_CODENAME:-}" in
    trixie)
        build_packages=$(grep -v '^#' "$(dirname "$0")/windows-build-packages")
        mapfile -t -O ${#windows_packages[@]} windows_packages <<<"$build_packages"
        ;;
    *) windows_packages+=(mmdebstrap uidmap bubblewrap) ;;
esac

# For another architecture, its build dependencies with the cross profile, under which the
# build machine's Qt tools (moc, uic, rcc, lrelease) come with the target's Qt libraries; and
# then what apt-get build-dep leaves out: the cross compiler, and what the tests link or load
# in the target's architecture (Xlib, Qt's Wayland plugin) and Qt's translations.
# qemu-user runs the built programs; for ARM, mmdebstrap makes the system the package is
# installed into, with arch-test, which it needs for another architecture, and
# qemu-user-static, whose binfmt_misc registration runs that system's programs.
cross_packages()
{
    local arch=$1
    echo "crossbuild-essential-$arch" qemu-user qt6-translations-l10n "qt6-wayland:$arch" \
        "libx11-dev:$arch"
    case "$arch" in arm64 | armhf) echo mmdebstrap arch-test qemu-user-static ;; esac
}

# The Debian packages: sbuild builds them in clean systems mmdebstrap makes, from the source
# package dpkg-dev and git make, and enters those in a user namespace (uidmap), as root too;
# lintian, blhc, hardening-check (devscripts), piuparts and autopkgtest check them. The
# packages of the other architectures are installed into plain systems of their
# architecture, which mmdebstrap makes with arch-test's help, bubblewrap enters
# (scripts/system.sh) and qemu-user-static runs.
deb_packages=(
    git dpkg-dev xz-utils sbuild mmdebstrap uidmap bubblewrap arch-test devscripts lintian blhc
    piuparts autopkgtest qemu-user-static
)

# The release's apt repository: reprepro makes it and signs it through GnuPG (its agent
# holds the key while it signs); its test serves it with python3's web server and installs
# from it in a plain system of the release.
release_packages=(reprepro gnupg python3 python3-yaml dpkg-dev xz-utils)

# The web site's tests: the three browsers, headless, Chromium's and Firefox's driven by
# puppeteer-core from npm (on a machine whose Node.js came from elsewhere, that one serves),
# WebKitGTK's MiniBrowser through its WebDriver on a private X server; the loopback web
# server is python3's; the benchmarks compress the floor's page with brotli.
web_packages=(chromium firefox-esr xvfb xauth imagemagick python3 brotli)
command -v npm >/dev/null || web_packages+=(nodejs npm)
# WebKitGTK's WebDriver is webkit2gtk-driver on Debian 12, webkitgtk-webdriver from Debian 13
# on, whose webkit2gtk-driver only leads to it and is gone after Debian 13.
if [ "${VERSION_CODENAME:-}" = bookworm ]; then
    web_packages+=(webkit2gtk-driver)
else
    web_packages+=(webkitgtk-webdriver)
fi

# The sets that build the program take debian/control's build dependencies, for the
# architecture of build_deps_for (dpkg-checkbuilddeps' and apt-get build-dep's options).
builds=false build_deps_for=()
case "$set_name" in
    run) builds=true packages=("${run_packages[@]}") ;;
    test) builds=true packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    windows) packages=("${windows_packages[@]}") ;;
    arm64 | armhf | s390x | riscv64)
        builds=true build_deps_for=(-a "$set_name" -P cross)
        read -r -a packages <<<"$(cross_packages "$set_name" | tr '\n' ' ')"
        ;;
    deb) packages=("${deb_packages[@]}") ;;
    release) packages=("${release_packages[@]}") ;;
    web) packages=("${web_packages[@]}") ;;
    *)
        echo "usage: $0 [--list] [run|test|windows|web|arm64|armhf|s390x|riscv64|deb|release]" >&2
        exit 2
        ;;
esac

# Prints the build dependencies, one a line, as dpkg-checkbuilddeps reads them from
# debian/control (with build-essential, and without their versions): all of them, as missing
# from an empty dpkg database.
build_dependencies()
{
    local empty output needed status=0
    command -v dpkg-checkbuilddeps >/dev/null ||
        die "dpkg-checkbuilddeps reads the build dependencies: install dpkg-dev"
    empty=$(mktemp -d)
    : >"$empty/status"
    output=$(LC_ALL=C dpkg-checkbuilddeps --admindir="$empty" "${build_deps_for[@]}" \
        "$tree/debian/control" 2>&1) || status=$?
    rm -r "$empty"
    [ "$status" -ne 0 ] || return 0
    needed=$(sed -n 's/^dpkg-checkbuilddeps: error: [Uu]nmet build dependencies: //p' <<<"$output")
    [ -n "$needed" ] || die "dpkg-checkbuilddeps could not read debian/control: $output"
    sed -e 's/ *([^)]*)//g' -e 's/ | /|/g' <<<"$needed" | tr ' ' '\n'
}

# Whether this machine has the build dependencies (dpkg-checkbuilddeps being one of them).
build_dependencies_installed()
{
    command -v dpkg-checkbuilddeps >/dev/null &&
        dpkg-checkbuilddeps "${build_deps_for[@]}" "$tree/debian/control" >/dev/null 2>&1
}

# Each once, where two lists name it.
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | awk '!seen[$0]++')

if $list; then
    ! $builds || build_dependencies
    printf '%s\n' "${packages[@]}"
    exit 0
fi

[ "$set_name:$VERSION_CODENAME" != riscv64:bookworm ] ||
    die "Debian 12 has no riscv64 packages; scripts/test-cross.sh riscv64 runs the suite in a" \
        "Debian 13 system"

# Debian's testing release can be without Wine for a while, as forky was in 2026: then the
# Windows tests run under Debian 13's, in the Windows build system (scripts/test-windows.sh).
# Left out only once apt knows the archive has none.
leave_out_missing_wine()
{
    [ "$set_name" = windows ] || return 0
    local wine=(wine wine64) kept=() package
    apt-cache policy "${wine[@]}" 2>/dev/null | grep -q 'Candidate: (none)' || return 0
    for package in "${missing[@]}"; do
        [[ " ${wine[*]} " == *" $package "* ]] || kept+=("$package")
    done
    [ ${#kept[@]} -eq ${#missing[@]} ] ||
        echo "setup.sh: Debian ${VERSION_CODENAME} has no Wine: the Windows tests will run under" \
            "Debian 13's, in the Windows build system" >&2
    missing=("${kept[@]}")
}

# Installs what the set is missing, and nothing when nothing is (without sudo, then).
install_missing()
{
    local package apt_install sudo=()
    missing=()
    for package in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    leave_out_missing_wine
    local build_deps_missing=false
    ! $builds || build_dependencies_installed || build_deps_missing=true
    [ ${#missing[@]} -ne 0 ] || $build_deps_missing || return 0

    is_root || sudo=(sudo)
    case "$set_name" in
        arm64 | armhf | s390x | riscv64)
            if ! dpkg --print-foreign-architectures | grep -qx "$set_name"; then
                "${sudo[@]}" dpkg --add-architecture "$set_name"
            fi
            ;;
    esac
    # apt, and the wait for another package manager, say why they fail: nothing is added.
    apt_update "${sudo[@]}" || exit
    # Through env, as sudo leaves the caller's environment behind.
    apt_install=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive
                 apt-get -y -qq --no-install-recommends)
    if $build_deps_missing; then
        echo "Installing debian/control's build dependencies${build_deps_for[1]:+ for $set_name}"
        apt_get "${apt_install[@]}" build-dep "${build_deps_for[@]}" "$tree" || exit
    fi
    leave_out_missing_wine
    [ ${#missing[@]} -ne 0 ] || return 0
    echo "Installing: ${missing[*]}"
    apt_get "${apt_install[@]}" install "${missing[@]}" || exit
}

# sbuild (--chroot-mode=unshare), autopkgtest-virt-unshare and mmdebstrap enter user
# namespaces with the subordinate ids of /etc/subuid and /etc/subgid, root's as anyone's.
# useradd gives each new user a range, but a fresh system gives root none: root gets 65536
# ids past every range there, once (useradd then gives later users free ranges of their own).
# Its line goes first: for root, util-linux's unshare --map-auto (2.38, Debian 12) takes the
# first line whose name is no number, as it reads the name as the number 0. useradd sorts the
# lines by their ranges, which can put another's first again: every script that builds or
# checks packages runs setup.sh deb first, which puts it back.
root_subordinate_ids()
{
    local first=100000 file root_first
    for file in /etc/subuid /etc/subgid; do
        [ -e "$file" ] || install -m 644 /dev/null "$file"
        first=$(awk -F : -v first="$first" \
            '$2 + $3 > first { first = $2 + $3 } END { print first }' "$file")
    done
    for file in /etc/subuid /etc/subgid; do
        if ! grep -q -e '^root:' -e '^0:' "$file"; then
            echo "Giving root the subordinate ids $first-$((first + 65535)) in $file"
            case "$file" in
                */subuid) usermod --add-subuids "$first-$((first + 65535))" root ;;
                */subgid) usermod --add-subgids "$first-$((first + 65535))" root ;;
            esac
        fi
        root_first=$(awk -F : '$1 == "root" || $1 == "0" { print; next }
                               { others = others $0 "\n" } END { printf "%s", others }' "$file")
        # Written beside it and moved over it, so that no reader meets it half written.
        [ "$root_first" = "$(<"$file")" ] ||
            { printf '%s\n' "$root_first" >"$file.new" && mv "$file.new" "$file"; }
    done
    unshare --map-root-user --map-auto true ||
        die "root's user namespace with its subordinate ids cannot be made here" \
            "(unshare --map-root-user --map-auto true), which sbuild and autopkgtest need"
}

install_missing
if [ "$set_name" = deb ] && is_root; then
    root_subordinate_ids
fi
