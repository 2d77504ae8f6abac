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
scripts/setup.sh windows
chromium=${CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || die "no browser at $chromium: install the package chromium or set CHROMIUM"
command -v node >/dev/null || die "no node: install the packages nodejs and npm"
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi

TESSARIN_WEB_QT=$(scripts/web-qt.sh)
export TESSARIN_WEB_QT EMSDK=$TESSARIN_WEB_QT/emsdk
in_build_system=scripts/windows-chroot.sh
# A build of another Qt (one of other options) starts afresh.
fresh=()
grep -qsxF "Qt6_DIR:PATH=$TESSARIN_WEB_QT/lib/cmake/Qt6" build/web-tests/CMakeCache.txt ||
    fresh=(--fresh)
$in_build_system cmake --preset web-tests "${fresh[@]}" >/dev/null
$in_build_system cmake --build --preset web-tests
built=$SECONDS

status=0
node tests/web/qtest.mjs build/web-tests/tests "$@" || status=$?
echo "qtests.sh: built in $((built - started)) s, ran in $((SECONDS - built)) s"
exit "$status"
