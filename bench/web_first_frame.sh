#!/usr/bin/env bash
# First frame of the web site against the minimal Qt Widgets page built the same way
# (bench/floor.cpp), in headless Chromium from 127.0.0.1 with brotli: runs
# bench/web_first_frame.mjs, which tells what it measures, and says what else ran on the
# machine meanwhile (the load average before and after).
#
# The floor's page is built with the site (scripts/build-web.sh, in build/web-build/bench/) and
# compressed there as the site is (cmake/web/Compress.cmake). The site is served from a copy
# made at the start, so that a build meanwhile changes nothing under the bench.
#
# Usage: bench/web_first_frame.sh [--runs N] [--sizes] [--totals FILE] [SITE] [FLOOR_FOLDER]
#        (defaults: 15 runs, build/web, build/web-build/bench; --sizes and --totals as in
#        bench/web_first_frame.mjs)
# Needs Debian's chromium, nodejs, npm and python3, and puppeteer-core in tests/web
# (installed here with npm ci when it is not there).
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
cd "$(dirname "$0")/.."

options=()
while [ $# -gt 0 ]; do
    case $1 in
        --runs | --totals)
            [ $# -ge 2 ] || die "$1 needs a value"
            options+=("$1" "$2")
            shift
            ;;
        --sizes) options+=("$1") ;;
        -*) die "no option $1 (usage: $0 [--runs N] [--sizes] [--totals FILE] [SITE] [FLOOR_FOLDER])" ;;
        *) break ;;
    esac
    shift
done
site=${1:-build/web}
floor=${2:-build/web-build/bench}
{ [ -f "$site/index.html" ] && [ -f "$site/tessarin.wasm.br" ]; } ||
    die "$site holds no web site: scripts/build-web.sh writes it"
# brotli gives its copy the time of the file it compressed.
{ [ -f "$floor/floor.wasm.br" ] && [ ! "$floor/floor.wasm.br" -ot "$floor/floor.wasm" ]; } ||
    die "$floor holds no compressed floor page: scripts/build-web.sh builds it into build/web-build/bench"
chromium=${CHROMIUM:-/usr/bin/chromium}
for tool in node npm python3 "$chromium"; do
    command -v "$tool" >/dev/null ||
        die "$tool is missing: apt-get install chromium nodejs npm python3"
done

if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
fi

work=$(mktemp -d)
at_exit "rm -rf '$work'"
# The site is served from a copy, which a build of the site meanwhile leaves as it is.
cp -a "$site" "$work/site"
site=$work/site

echo "== $("$chromium" --version 2>/dev/null), $(nproc) processors;" \
    "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
CHROMIUM=$chromium node bench/web_first_frame.mjs "${options[@]}" "$site" "$floor"
echo "== load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
