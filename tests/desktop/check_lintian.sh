#!/usr/bin/env bash
# Checks the Debian package with lintian: no error and no warning; the informational
# tags it prints are shown but allowed.
# Usage: check_lintian.sh PACKAGE_DIR
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"

need lintian
packages=("$1"/tessarin_*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    fail "expected one package in $1"
fi
# Run as root (as in CI), lintian warns about it on stderr; that is not about the package.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "${packages[0]}" ||
    fail "lintian found errors or warnings"
echo "PASS"
