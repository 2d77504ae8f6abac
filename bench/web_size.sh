#!/usr/bin/env bash
# Bytes over the wire before the first frame: what a first visit to the web site fetches
# before the dice window shows, against the minimal Qt Widgets page built the same way
# (bench/floor.cpp), compressed with brotli as a host serves them. Two ways:
#
#   files    the sum of the files a first visit fetches before the window shows, as
#            bench/web_first_frame.sh --sizes found them: the page, messages.js, qtloader.js,
#            index.js, tessarin.js and tessarin.wasm in their .br copies, and the manifest and
#            the two icons it names, which Chromium fetches before the first frame too; a
#            Japanese visit adds Qt's Japanese catalogue and the Japanese font. The floor:
#            floor.html, floor.js, qtloader.js, floor.wasm and the Qt logo its page shows.
#   browser  one visit each in headless Chromium, with the bodies the server sent for every
#            request asked for before the first frame counted, and Chromium's own count
#            (Network.loadingFinished encodedDataLength, headers included) of the page's
#            requests. The server's count includes what the service worker, which the page
#            registers at once, fetches for its cache meanwhile.
#
# Prints both with the ratio to the floor and the goals: at most 1.1 times the floor, at most
# 3.5 MB, and the further goal of 2.5 MB (1 MB = 1 000 000 bytes).
#
# Usage: bench/web_size.sh [--files] [SITE] [FLOOR_FOLDER]
#        (defaults: build/web, build/web-build/bench; --files: the sums of files alone, no
#        browser)
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../scripts/lib.sh"
cd "$(dirname "$0")/.."

browser=true
if [ "${1:-}" = --files ]; then
    browser=false
    shift
fi
site=${1:-build/web}
floor=${2:-build/web-build/bench}
{ [ -f "$site/index.html" ] && [ -f "$site/tessarin.wasm.br" ]; } ||
    die "$site holds no web site: scripts/build-web.sh writes it"
# brotli gives its copy the time of the file it compressed.
{ [ -f "$floor/floor.wasm.br" ] && [ ! "$floor/floor.wasm.br" -ot "$floor/floor.wasm" ]; } ||
    die "$floor holds no compressed floor page: scripts/build-web.sh builds it into build/web-build/bench"

work=$(mktemp -d)
at_exit "rm -rf '$work'"

# The bytes of FILES under FOLDER, each in its .br copy where it has one.
# Usage: served_bytes FOLDER FILE...
served_bytes()
{
    local folder=$1 file total=0
    shift
    for file in "$@"; do
        [ ! -f "$folder/$file.br" ] || file=$file.br
        [ -f "$folder/$file" ] || die "$folder/$file is missing"
        total=$((total + $(stat -c %s "$folder/$file")))
    done
    echo "$total"
}

english=(index.html messages.js qtloader.js index.js tessarin.js tessarin.wasm
    manifest.webmanifest icon-32.png icon-192.png)
japanese=("${english[@]}" qt-i18n/qtbase_ja.qm fonts/NotoSansCJK-ja.otf)
floor_files=(floor.html floor.js qtloader.js floor.wasm)
[ ! -f "$floor/qtlogo.svg" ] || floor_files+=(qtlogo.svg)

declare -A bytes
bytes[site-en]=$(served_bytes "$site" "${english[@]}")
bytes[site-ja]=$(served_bytes "$site" "${japanese[@]}")
bytes[floor]=$(served_bytes "$floor" "${floor_files[@]}")
rows=("files: site, English|site-en" "files: site, Japanese|site-ja" "files: floor|floor")

if $browser; then
    bench/web_first_frame.sh --sizes --totals "$work/totals" "$site" "$floor"
    while read -r name value; do
        bytes[browser-$name]=$value
    done <"$work/totals"
    rows+=("browser, all the server sent: site, English|browser-site-en"
        "browser, all the server sent: site, Japanese|browser-site-ja"
        "browser, all the server sent: floor|browser-floor"
        "browser, the page's own (Chromium): site, English|browser-site-en-chromium"
        "browser, the page's own (Chromium): site, Japanese|browser-site-ja-chromium"
        "browser, the page's own (Chromium): floor|browser-floor-chromium")
fi

# The floor each row is measured against: the one counted the same way.
floor_of()
{
    case $1 in
        browser-*-chromium) echo browser-floor-chromium ;;
        browser-*) echo browser-floor ;;
        *) echo floor ;;
    esac
}

echo
echo "Before the first frame, with brotli (1 MB = 1 000 000 bytes)"
echo "| visit | bytes | MB | ratio to the floor | ≤ 1.1 × the floor | ≤ 3.5 MB | ≤ 2.5 MB |"
echo "| --- | ---: | ---: | ---: | --- | --- | --- |"
for row in "${rows[@]}"; do
    key=${row#*|}
    awk -v name="${row%|*}" -v bytes="${bytes[$key]}" -v floor="${bytes[$(floor_of "$key")]}" \
        -v self="$([[ $key == *floor* ]] && echo 1 || echo 0)" 'BEGIN {
        ratio = bytes / floor
        printf "| %s | %d | %.3f | %.3f | %s | %s | %s |\n", name, bytes, bytes / 1e6, ratio,
            self ? "" : (ratio <= 1.1 ? "met" : "missed"),
            bytes <= 3.5e6 ? "met" : "missed", bytes <= 2.5e6 ? "met" : "missed"
    }'
done
