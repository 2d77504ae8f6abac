#!/usr/bin/env bash
# Builds Tessarin for the browser and writes the web site to build/web/: a static site that
# any host serves from any folder (docs/web.md). Installs what it needs, and on first use
# builds Qt for the web (scripts/web-qt.sh), which takes a few minutes; later runs reuse it.
# Debian 13's emscripten and Qt tools build it, on the other releases in the Debian 13 system
# that scripts/windows-chroot.sh keeps.
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
# shellcheck source=scripts/web-build.sh
source scripts/web-build.sh
web_build web build/web-build
rm -rf build/web
cp -a build/web-build/site build/web
echo "build/web: release $(cat build/web/release.txt)," \
    "$(du -sh --apparent-size build/web | cut -f1) with its compressed copies"
