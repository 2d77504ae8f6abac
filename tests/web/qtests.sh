#!/usr/bin/env bash
# Builds the QtTest programs that run in the browser as pages (the web-tests preset, in
# build/web-tests) and runs each in headless Chromium (tests/web/qtest.mjs): prints every
# test's output, then a line per test, and fails if a test failed, wrote no totals, or its page
# threw, aborted or hung. Builds Qt for the web first if this machine has none yet
# (scripts/web-qt.sh, a few minutes once).
#
# Usage: qtests.sh [TEST...] [-- QTEST-ARGUMENT...]
#   TEST            a test's name (tst_dice_window); all of them if none
#   QTEST-ARGUMENT  what each test gets on its command line: a test function's name, -v2
# Environment: CHROMIUM  the browser (default /usr/bin/chromium)
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
cd "$(dirname "$0")/../.."
started=$SECONDS
chromium=${CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || die "no browser at $chromium: install the package chromium or set CHROMIUM"
command -v node >/dev/null || die "no node: install the packages nodejs and npm"
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi

# shellcheck source=scripts/web-build.sh
source scripts/web-build.sh
web_build web-tests build/web-tests
built=$SECONDS

status=0
node tests/web/qtest.mjs build/web-tests/tests "$@" || status=$?
echo "qtests.sh: built in $((built - started)) s, ran in $((SECONDS - built)) s"
exit "$status"
