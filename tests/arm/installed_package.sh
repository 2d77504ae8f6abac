#!/usr/bin/env bash
# A package of another architecture as an owner of such a machine (a Raspberry Pi, say) meets
# it: installed with apt into a plain Debian system of its architecture (a copy of
# scripts/arm-system.sh's), which must pull in all it needs; then the installed program, run
# there through binfmt_misc and qemu-user-static (i386 as it is),
# shows its window on a private X server with a window manager, rolls the same dice as on
# any other machine at the same clock, opens its About box and ends with exit code 0.
# Usage: installed_package.sh SYSTEM_TARBALL PACKAGE.deb RES_DIR [SCREENSHOT_DIR]
# Runs as root, or as a normal user with subordinate ids (scripts/system.sh).
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
source "$(dirname "$0")/../dice_faces.sh"
source "$(dirname "$0")/../../scripts/debian-archive.sh"
source "$(dirname "$0")/../../scripts/lib.sh"
source "$(dirname "$0")/../../scripts/system.sh"
system=$1 package=$2 res=$3 shots=${4:-}
need xdotool xwininfo import compare convert openbox bwrap
system_possible || skip "no user namespace with this user's ids in /etc/subuid and /etc/subgid"

root=$work/root
leave()
{
    # The programs first, then the system, whose files may belong to other ids.
    kill "${started_pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    system_remove "$root" 2>/dev/null || true
    cleanup
}
trap leave EXIT
name=$(basename "$system" .tar)
echo "# a fresh copy of the plain $name system"
system_unpack "$system" "$root" || fail "could not unpack $system"
cp "$package" "$root/tmp/"
in_root()
{
    system_run "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

echo "# apt installs the package and what it needs"
install=(apt-get install -y -qq "/tmp/$(basename "$package")")
# The system's package lists and cache hold what the package needed when it was made; newer
# dependencies come from the network.
if ! in_root "${install[@]}" >"$work/apt.log" 2>&1; then
    apt_update in_root
    in_root "${install[@]}" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt could not install the package"; }
fi
in_root dpkg-query -W -f='${Status}' tessarin | grep -q 'install ok installed' ||
    fail "the package is not installed"
[ -x "$root/usr/games/tessarin" ] || fail "no /usr/games/tessarin"
# The test's own tool, after the package: the clock that stands still.
in_root apt-get install -y -qq libfaketime >>"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt could not install libfaketime"; }
faketime_library=$(cd "$root" && ls usr/lib/*/faketime/libfaketime.so.1)

start_xvfb 1280x1024
start openbox
load_face_pictures "$res"

# Starts the installed program in the system with the clock at 12:00:00.000 UTC, so that the
# dice are known: the first two draws are 3 and 3, the third 5, as on every other machine.
# Only the wall clock stands still. X is reached through its abstract socket.
# An X server swaps its replies for a client of the other byte order, but sends the shared
# memory extension's reply for a new segment unswapped, which breaks the connection: a
# big-endian program emulated here draws through the X protocol itself instead. (On a machine
# of its own byte order, the X server is of that order too.)
other_order=()
arch=$(dpkg-deb -f "$package" Architecture)
[ "$(dpkg-architecture -a "$arch" -qDEB_HOST_ARCH_ENDIAN 2>/dev/null)" = \
    "$(dpkg-architecture -qDEB_BUILD_ARCH_ENDIAN 2>/dev/null)" ] || other_order=(QT_XCB_NO_MITSHM=1)
echo "# the installed program shows the dice window at its size"
start system_run "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DISPLAY="$DISPLAY" "${other_order[@]}" \
    LD_PRELOAD="/$faketime_library" FAKETIME="2026-12-15 12:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    TZ=UTC /usr/games/tessarin
program_pid=$started_pid
dice=$(wait_for_window Tessarin) || fail "no window titled Tessarin"
read -r _ _ width height < <(window_geometry "$dice")
[ "$width x $height" = "177 x 122" ] || fail "client area is $width x $height"
wait_for_faces "" ""

roll_at_frozen_clock "$name" ${shots:+"$shots"}

echo "# closing the dice window with Alt+F4 ends the program with exit code 0"
press_keys "$dice" alt+F4
wait_for_exit "$program_pid"
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing the dice window"
echo "all checks of the installed package passed"
