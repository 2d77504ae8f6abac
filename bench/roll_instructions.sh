#!/usr/bin/env bash
# Counts the instructions of one roll-and-repaint and of one repaint of the dice window
# under callgrind: a figure that, unlike the time, does not move with the load of the
# machine. Usage: bench/roll_instructions.sh [BUILD_DIR] [ITERATIONS]
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
build=${1:-build/default}
iterations=${2:-200}
bench="$build/bench/bench_window"
[ -x "$bench" ] || { echo "no $bench: build the default preset first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions executed inside one benchmark function, divided by the iterations.
per_iteration() {
    local function=$1 dice=$2
    valgrind --tool=callgrind --callgrind-out-file="$out/$function.$dice" \
        --toggle-collect="*::$function(*" "$bench" --iterations="$iterations" \
        --benchmark_filter="^$function/dice:$dice/" >/dev/null 2>&1
    local total
    total=$(callgrind_annotate "$out/$function.$dice" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    echo $((total / iterations))
}

printf '%-6s %18s %18s %8s\n' dice repaint roll+repaint ratio
for dice in 1 2; do
    repaint=$(per_iteration repaintOnly "$dice")
    rolled=$(per_iteration rollAndRepaint "$dice")
    printf '%-6s %18s %18s %8s\n' "$dice" "$repaint" "$rolled" \
        "$(awk -v a="$rolled" -v b="$repaint" 'BEGIN { printf "%.3f", a / b }')"
done
echo "(instructions per iteration, $iterations iterations; goal: ratio at most 1.10)"
