#!/usr/bin/env bash
# Checks the Debian package: its dependencies, its file list, and that the program it
# installs starts and shows its window.
# Usage: check_deb.sh PACKAGE_DIR APP_ID VERSION [EMULATOR...]
#   EMULATOR runs the program when the package is for another processor.
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"

need dpkg-deb
packages=("$1"/tessarin_*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    fail "expected one package in $1"
fi
package=${packages[0]}
id=$2 version=$3
emulator=("${@:4}")

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
# Debian 13 renamed Qt's core library for its 64-bit time_t (t64). Qt's catalogues come with the
# program's own translations.
for wanted in libqt6widgets6 libqt6gui6 'libqt6core6(t64)?' libc6 qt6-translations-l10n; do
    grep -Eq "(^|, )$wanted( |,|$)" <<<"$depends" || fail "package does not depend on $wanted"
done
[ "$(dpkg-deb -f "$package" Section)" = games ] || fail "package is not in section games"
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "package version is not $version"

expected="./usr/games/tessarin
./usr/share/applications/$id.desktop
./usr/share/doc/tessarin/changelog.gz
./usr/share/doc/tessarin/copyright
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/man/man6/tessarin.6.gz
./usr/share/metainfo/$id.metainfo.xml"
files=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $NF }' | LC_ALL=C sort)
if [ "$files" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$files") >&2 || true
    fail "unexpected file list"
fi

root="$work/root"
dpkg-deb -x "$package" "$root"
[ -x "$root/usr/games/tessarin" ] || fail "the program is not executable"
# The changelog's latest entry is the packaged version.
zcat "$root/usr/share/doc/tessarin/changelog.gz" | head -n 1 | grep -q "^tessarin ($version) " ||
    fail "the changelog's latest entry is not version $version"

start_xvfb
"${emulator[@]}" "$root/usr/games/tessarin" &
app=$!
started_pids+=("$app")
window=$(wait_for_window Tessarin) || true
[ -n "$window" ] || fail "the installed program showed no window"
echo "window $window mapped on $DISPLAY"
kill -0 "$app" || fail "the program ended on its own"
# The program ends with exit code 0 when the session ends.
kill -TERM "$app"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"
echo "PASS"
