#!/usr/bin/env bash
# Builds the web site (scripts/build-web.sh) and tests it in the browsers: the QtTest programs
# that need no process, run as pages in Chromium (tests/web/qtests.sh), then the site end to
# end in Chromium, Firefox ESR and WebKitGTK (tests/web/e2e.sh). Installs what it needs.
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
scripts/setup.sh web
start=$SECONDS
scripts/build-web.sh
tests/web/qtests.sh
tests/web/e2e.sh build/web
echo "== the web site's build and tests took $(((SECONDS - start) / 60)) min"
