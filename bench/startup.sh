#!/usr/bin/env bash
# Start-up time and resident memory of the program against the floor (bench/floor.cpp),
# on a private Xvfb display. The two are started alternately, RUNS times each after one
# discarded warm-up run each, each timed from the exec to the map of its window by
# bench/startup_probe. Prints every run, then the medians and the ratios to the floor.
#
# With --instructions, instead counts under callgrind the instructions each one executes
# from its start until it has shown and painted its window (ended SETTLE_MS after the
# map, 3000 by default): a figure that, unlike the times, does not move with the load of
# the machine.
#
# Usage: bench/startup.sh [--instructions] [BUILD_DIR] [RUNS]   (defaults: build/default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
instructions=
if [ "${1:-}" = --instructions ]; then
    instructions=1
    shift
fi
build=${1:-build/default}
runs=${2:-15}
settle_ms=${SETTLE_MS:-$([ -n "$instructions" ] && echo 3000 || echo 500)}
program="$build/src/tessarin"
floor="$build/bench/floor"
probe="$build/bench/startup_probe"
for file in "$program" "$floor" "$probe"; do
    [ -x "$file" ] || { echo "no $file: build the preset first" >&2; exit 1; }
done

# The private X server, and the work directory $work, both gone on exit.
source scripts/xsession.sh
out=$work
start_xvfb
export QT_QPA_PLATFORM=xcb
# Both programs get the same private, empty runtime directory.
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

if [ -n "$instructions" ]; then
    command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
    count() { # title path
        "$probe" "$1" "$settle_ms" "$(command -v valgrind)" --tool=callgrind \
            --callgrind-out-file="$out/callgrind" "$2" >/dev/null 2>&1 || true
        callgrind_annotate "$out/callgrind" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
    }
    a=$(count Tessarin "$program")
    b=$(count Floor "$floor")
    printf '%-32s %12s %12s %7s\n' "instructions, start to painted" tessarin floor ratio
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%-32s %12d %12d %7.3f\n", "", a, b, a / b }'
    exit 0
fi

run() { # name title path
    "$probe" "$2" "$settle_ms" "$3" >>"$out/$1" || { echo "$1 did not show its window" >&2; exit 1; }
}
run warmup Tessarin "$program"
run warmup Floor "$floor"
for _ in $(seq "$runs"); do
    run tessarin Tessarin "$program"
    run floor Floor "$floor"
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
        printf "%-24s %10s %10s %7.3f %6s\n", w, a, b, r, (r <= 1.10 ? "met" : "MISSED") }'
done
