#!/usr/bin/env bash
# First frame of the web site against the minimal Qt Widgets page built the same way
# (bench/floor.cpp), in headless Chromium from 127.0.0.1 with brotli: runs
# bench/web_first_frame.mjs, which tells what it measures, and says what else ran on the
# machine meanwhile (the load average before and after).
#
# The floor's page is built with the site (scripts/build-web.sh, in build/web-build/bench/) and
# left uncompressed; it is compressed here as the site is (brotli --best, gzip --best
# --no-name, the same kinds of files), into a temporary folder, unless FLOOR_FOLDER holds
# floor.wasm.br already, newer than floor.wasm. The site is served from a copy made at the
# start, so that a build meanwhile changes nothing under the bench.
#
# Usage: bench/web_first_frame.sh [--runs N] [--sizes] [--totals FILE] [SITE] [FLOOR_FOLDER]
#        (defaults: 15 runs, build/web, build/web-build/bench; --sizes and --totals as in
#        bench/web_first_frame.mjs)
# Needs Debian's chromium, nodejs, npm, python3 and brotli, and puppeteer-core in tests/web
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
{ [ -f "$floor/floor.html" ] && [ -f "$floor/floor.wasm" ]; } ||
    die "$floor holds no floor page: scripts/build-web.sh builds it into build/web-build/bench"
chromium=${CHROMIUM:-/usr/bin/chromium}
for tool in node npm python3 brotli gzip "$chromium"; do
    command -v "$tool" >/dev/null ||
        die "$tool is missing: apt-get install chromium nodejs npm python3 brotli gzip"
done

if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
fi

# Usage: compress_floor FROM TO
compress_floor()
{
    local file
    cp "$1"/floor.html "$1"/floor.js "$1"/floor.wasm "$1"/qtloader.js "$2/"
    [ ! -f "$1/qtlogo.svg" ] || cp "$1/qtlogo.svg" "$2/"
    for file in "$2"/*.html "$2"/*.js "$2"/*.wasm; do
        brotli --force --best --output="$file.br" "$file"
        gzip --best --no-name --force --keep "$file"
    done
}
work=$(mktemp -d)
at_exit "rm -rf '$work'"
if [ ! "$floor/floor.wasm.br" -nt "$floor/floor.wasm" ]; then
    mkdir "$work/floor"
    compress_floor "$floor" "$work/floor"
    floor=$work/floor
fi
# The site is served from a copy, which a build of the site meanwhile leaves as it is.
cp -a "$site" "$work/site"
site=$work/site

echo "== $("$chromium" --version 2>/dev/null), $(nproc) processors;" \
    "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
CHROMIUM=$chromium node bench/web_first_frame.mjs "${options[@]}" "$site" "$floor"
echo "== load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
