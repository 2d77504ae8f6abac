#!/usr/bin/env bash
# The web site's end-to-end cases in three browsers: headless Chromium and Firefox ESR
# (e2e.mjs, puppeteer-core) and WebKitGTK's MiniBrowser on a private X server (webkit_e2e.py,
# WebKitWebDriver). Prints a line per case and browser (PASS, FAIL with the reason, or SKIP
# with the engine's limit that stops it) and exits with 1 if any case failed. Every process it
# starts ends with it, however it ends: the site's server, the browsers and their drivers, Xvfb.
#
# Usage: tests/web/e2e.sh [SITE_FOLDER] [CASE...]
#   SITE_FOLDER  the built site (default build/web, which scripts/build-web.sh writes)
#   CASE         desktop keyboard about offline hebrew languages phone screenreader (all if
#                none)
#
# Needs (Debian): chromium, firefox-esr, WebKitGTK's WebDriver, xvfb, nodejs, npm (once, for
# puppeteer-core in tests/web/node_modules), python3.
# shellcheck source=scripts/xsession.sh
source "$(dirname "$0")/../../scripts/xsession.sh"
cd "$(dirname "$0")/../.."

site=build/web
if [ $# -gt 0 ] && [ -d "$1" ]; then
    site=$1
    shift
fi
site=$(realpath "$site")
[ -f "$site/index.html" ] || die "$site holds no site: scripts/build-web.sh builds it"
need node python3 WebKitWebDriver Xvfb
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || skip "no Chromium (${CHROMIUM:-/usr/bin/chromium})"
[ -x "${FIREFOX:-/usr/bin/firefox-esr}" ] || skip "no Firefox (${FIREFOX:-/usr/bin/firefox-esr})"

if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    need npm
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 quietly npm ci --no-audit --no-fund)
fi

# The browsers and drivers run in process groups of their own; the runners write their ids
# here, and whatever of them outlives its runner is ended with its group.
pids=$work/browser-pids
: >"$pids"
end_browsers()
{
    local pid
    while read -r pid; do
        kill -- "-$pid" 2>/dev/null || true
    done <"$pids"
}
at_exit end_browsers

# One server of the site for Chromium and Firefox; each case reaches it through a proxy of its
# own (WebKit's runner serves a copy of the site itself).
start python3 tests/web/serve.py "$site" >"$work/port"
port_known() { grep -q '^[0-9][0-9]*$' "$work/port"; }
wait_until "$wait_limit" port_known || fail "serve.py did not start"
port=$(head -n 1 "$work/port")

failed=()
# Runs one browser's cases; a runner that fails without saying why is named.
run()
{
    local browser=$1 status=0
    shift
    start "$@"
    wait "$started_pid" || status=$?
    if [ "$status" != 0 ]; then
        failed+=("$browser")
        [ "$status" = 1 ] || echo "FAIL $browser: its runner exited with $status"
    fi
}

for browser in chromium firefox; do
    # A fresh profile in the work folder, removed on exit.
    run "$browser" env TMPDIR="$work" TZ=UTC node tests/web/e2e.mjs --browser "$browser" \
        --upstream "$port" --pids "$pids" "$@"
done

start_xvfb 1280x1024
mkdir "$work/webkit"
run webkit env TZ=UTC python3 tests/web/webkit_e2e.py --site "$site" --work "$work/webkit" \
    --pids "$pids" "$@"

echo "# e2e.sh: $SECONDS s"
[ ${#failed[@]} = 0 ] || fail "cases failed in ${failed[*]}"
echo "All cases passed or were skipped for the reason given."
