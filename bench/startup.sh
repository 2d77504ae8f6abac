#!/usr/bin/env bash
# Start-up time and resident memory of the program against the floor (bench/floor.cpp),
# on a private Xvfb display. The two are started alternately, RUNS times each after one
# discarded warm-up run each, each timed from the exec to the map of its window by
# bench/startup_probe. Prints every run, then the medians and the ratios to the floor.
#
# With --instructions, instead counts under callgrind the instructions each one executes
# from its start until it has shown and painted its window (ended SETTLE_MS after the
# map, 3000 by default): a figure that, unlike the times, does not move with the load of
# the machine. --keep DIR (made if need be) keeps the two callgrind profiles there,
# tessarin.callgrind and floor.callgrind, for callgrind_annotate --inclusive=yes.
#
# With --bus, both get a session bus of the given kind instead of the caller's:
#   none     no session bus at all
#   healthy  a private dbus-daemon
#   desktop  a private dbus-daemon with the accessibility bus launcher running on it and no
#            screen reader, so Qt's accessibility bridge stays inactive, as on most desktops
#   a11y     the same with Qt's bridge switched on, as with a screen reader running
#   silent   a socket that takes connections and never answers, for the program; the floor
#            never shows its window there (Qt waits for the bus without a limit), so it runs
#            on a healthy bus, the start-up the program is measured against
#
# With --wine, times the Windows program under Wine instead: the portable folder from
# BUILD_DIR's zip (default build/windows), and the floor built the same way and placed in
# that folder, both started by wine in a private prefix whose server stays up between runs.
# The probe is the Linux one, from PROBE_BUILD (default build/default).
#
# Usage: bench/startup.sh [--instructions [--keep DIR]] [--bus KIND] [BUILD_DIR] [RUNS]
#        bench/startup.sh --wine [BUILD_DIR] [RUNS]
#        (defaults: build/default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
instructions=
keep=
bus=
wine=
while [ $# -gt 0 ]; do
    case $1 in
    --wine) wine=1 ;;
    --instructions) instructions=1 ;;
    --keep) keep=$2 && shift ;;
    --bus) bus=$2 && shift ;;
    *) break ;;
    esac
    shift
done
build=${1:-$([ -n "$wine" ] && echo build/windows || echo build/default)}
runs=${2:-15}
settle_ms=${SETTLE_MS:-$([ -n "$instructions" ] && echo 3000 || echo 500)}
program="$build/src/tessarin"
floor="$build/bench/floor"
probe="$build/bench/startup_probe"
stand_in="$build/tests/e2e/stand_in_bus"
if [ -n "$wine" ]; then
    # The Windows build keeps its programs at the top of the build tree.
    program="$build/tessarin.exe"
    floor="$build/floor.exe"
    probe="${PROBE_BUILD:-build/default}/bench/startup_probe"
fi
for file in "$program" "$floor" "$probe"; do
    [ -x "$file" ] || { echo "no $file: build the preset first" >&2; exit 1; }
done

# The private X server, and the work directory $work, both gone on exit.
source scripts/xsession.sh
out=$work
start_xvfb
export QT_QPA_PLATFORM=xcb

if [ -n "$wine" ]; then
    # The program as users unpack it, with the floor beside it so both load the same Qt.
    mkdir "$out/portable"
    unzip -q -d "$out/portable" "$build"/Tessarin-*-win64.zip
    folder=$(echo "$out"/portable/Tessarin-*-win64)
    cp "$floor" "$folder/"
    start_wine_prefix
    wineserver -p
    for name in tessarin floor; do
        printf '#!/bin/sh\nexec wine "%s/%s.exe"\n' "$folder" "$name" >"$out/$name.sh"
        chmod +x "$out/$name.sh"
    done
    program=$out/tessarin.sh
    floor=$out/floor.sh
fi
# Both programs get the same private, empty runtime directory.
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Waits until a file has a first line and prints it.
first_line() {
    for _ in $(seq 400); do
        [ -s "$1" ] && head -n 1 "$1" && return 0
        sleep 0.025
    done
    echo "no line in $1" >&2
    exit 1
}
start_healthy_bus() {
    start dbus-daemon --session --nofork --nopidfile --print-address=1 >"$out/bus" 2>/dev/null
    DBUS_SESSION_BUS_ADDRESS=$(first_line "$out/bus")
    export DBUS_SESSION_BUS_ADDRESS
}
floor_bus=
case $bus in
'') ;;
none) unset DBUS_SESSION_BUS_ADDRESS ;;
healthy) start_healthy_bus ;;
desktop | a11y)
    start_healthy_bus
    start /usr/libexec/at-spi-bus-launcher --launch-immediately
    # Waits until the launcher answers, and so has its accessibility bus running.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    [ "$bus" = desktop ] || export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    ;;
silent)
    [ -x "$stand_in" ] || { echo "no $stand_in: build the tests first" >&2; exit 1; }
    start_healthy_bus
    floor_bus=$DBUS_SESSION_BUS_ADDRESS
    start "$stand_in" "$out/silent-bus" >"$out/silent-ready"
    first_line "$out/silent-ready" >/dev/null
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$out/silent-bus"
    ;;
*) echo "unknown bus kind: $bus" >&2; exit 2 ;;
esac
# The floor's environment: the same as the program's, but for the silent bus.
floor_env() { if [ -n "$floor_bus" ]; then (export DBUS_SESSION_BUS_ADDRESS="$floor_bus" && "$@"); else "$@"; fi; }

if [ -n "$instructions" ]; then
    command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
    [ -z "$keep" ] || mkdir -p "$keep"
    count() { # title path
        local profile=$out/callgrind
        "$probe" "$1" "$settle_ms" "$(command -v valgrind)" --tool=callgrind \
            --callgrind-out-file="$profile" "$2" >/dev/null 2>&1 || true
        [ -z "$keep" ] || cp "$profile" "$keep/$(basename "$2").callgrind"
        callgrind_annotate "$profile" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
    }
    a=$(count Tessarin "$program")
    b=$(floor_env count Floor "$floor")
    printf '%-32s %12s %12s %7s %6s\n' "instructions, start to painted" tessarin floor ratio goal
    awk -v a="$a" -v b="$b" 'BEGIN { r = a / b
        printf "%-32s %12d %12d %7.3f %6s\n", "", a, b, r, (r <= 1.05 ? "met" : "MISSED") }'
    exit 0
fi

run() { # name title path
    "${@:4}" "$probe" "$2" "$settle_ms" "$3" >>"$out/$1" || { echo "$1 did not show its window" >&2; exit 1; }
}
run warmup Tessarin "$program"
run warmup Floor "$floor" floor_env
for _ in $(seq "$runs"); do
    run tessarin Tessarin "$program"
    run floor Floor "$floor" floor_env
done

median() { # file column
    sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "runs: ms to map, VmRSS KiB at map, VmRSS KiB ${settle_ms} ms later, CPU ms to map"
paste -d' ' "$out/tessarin" "$out/floor" |
    awk '{ printf "  tessarin %8s %7s %7s %8s   floor %8s %7s %7s %8s\n", $1, $2, $3, $4, $5, $6, $7, $8 }'
echo
printf '%-24s %10s %10s %7s %6s\n' "median of $runs runs" tessarin floor ratio goal
for column in 1 4 2 3; do
    case $column in
    1) what="start-up to map (ms)" ;;
    2) what="VmRSS at map (KiB)" ;;
    3) what="VmRSS settled (KiB)" ;;
    4) what="CPU to map (ms)" ;;
    esac
    a=$(median "$out/tessarin" $column)
    b=$(median "$out/floor" $column)
    awk -v w="$what" -v a="$a" -v b="$b" 'BEGIN {
        r = a / b
        printf "%-24s %10s %10s %7.3f %6s\n", w, a, b, r, (r <= 1.05 ? "met" : "MISSED") }'
done
if [ "$bus" = silent ]; then
    a=$(median "$out/tessarin" 1)
    b=$(median "$out/floor" 1)
    awk -v a="$a" -v b="$b" 'BEGIN { d = a - b
        printf "on the silent bus the program maps %.1f ms after the floor on a healthy one: %s\n", d,
            (d <= 1000 ? "met (goal: 1000 ms)" : "MISSED (goal: 1000 ms)") }'
fi
