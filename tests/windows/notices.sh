#!/usr/bin/env bash
# The Windows downloads carry the notices and licences of what they hold besides Tessarin:
# LICENSE.txt says that Qt is used and under which licence, and names every file of the
# folder "licences", each of which is there; Qt's notices hold Qt's copyright and those of the
# libraries built into it, each with its licence's text, and name the source package Qt was
# built from; the texts of the LGPL-3 and GPL-3, and the notices of the compiler's run-time
# libraries, are whole. The setup program and the MSI install the zip's files (installer.sh
# and msi.sh check that), so the zip stands for all three.
# Usage: notices.sh BUILD_DIR   (with TESSARIN_WINDOWS_QT set, as scripts/test-windows.sh does)
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
report_failures
build=$1
need unzip awk

unzip -q -d "$work" "$(ls "$build"/Tessarin-*-win64.zip)"
folder=$(echo "$work"/Tessarin-*-win64)
licences=$folder/licences
[ -d "$licences" ] || fail "the zip has no folder licences"

echo "# LICENSE.txt names Qt, its licence and every notice"
header=$(awk 'BEGIN { RS = "" } NR == 1' "$folder/LICENSE.txt")
grep -q "Qt6Core.dll" <<<"$header" || fail "LICENSE.txt does not say that Qt is carried"
grep -q "GNU Lesser General Public License version 3" <<<"$header" ||
    fail "LICENSE.txt does not name Qt's licence"
for file in "$licences"/*; do
    grep -qF "${file##*/}" <<<"$header" || fail "LICENSE.txt does not name licences/${file##*/}"
done
for named in $(grep -o '[A-Za-z0-9.+-]*\.txt' <<<"$header" | sort -u); do
    [ -f "$licences/$named" ] || fail "LICENSE.txt names $named, which is not in licences"
done

echo "# Qt's notices: its copyright, the libraries built into it, each licence's text"
qt=$licences/qt6-base.txt
[ -f "$qt" ] || fail "no notices of Qt"
awk 'BEGIN { RS = "" } /^Files: \*\n/' "$qt" | grep -q "^Copyright: .*The Qt Company Ltd" ||
    fail "Qt's notices lack Qt's copyright"
for library in freetype harfbuzz-ng pcre2 libpng zlib; do
    grep -qE "^(Files:)? +src/3rdparty/$library/" "$qt" || fail "Qt's notices lack $library's"
done
# Every licence a paragraph names has its text: in the paragraph or in one of its own.
missing=$(awk 'BEGIN { RS = "" }
    NR > 1 && /^License: [^\n]*(\n[ \t][^\n]*)+$/ && !/^Files:/ {
        name = $0; sub(/\n.*/, "", name); sub(/^License: /, "", name); text[name] = 1 }
    /^Files:/ {
        line = $0; sub(/.*\nLicense: /, "", line)
        inline = line ~ /\n[ \t]/
        sub(/\n.*/, "", line)
        if (!inline) named[line] = 1 }
    END {
        for (expression in named) {
            if (expression in text) continue
            n = split(expression, parts, / (or|and) /)
            for (i = 1; i <= n; i++) if (!(parts[i] in text)) print parts[i]
        } }' "$qt")
[ -z "$missing" ] || fail "Qt's notices lack the texts of:" $missing
source_package=$(basename "$(ls "$TESSARIN_WINDOWS_QT"/download/*.dsc)")
grep -qF "$source_package" "$qt" || fail "Qt's notices do not name its source, $source_package"

echo "# the licence texts and the run-time libraries' notices"
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$licences/LGPL-3.0-only.txt" &&
    grep -q "Version 3, 29 June 2007" "$licences/LGPL-3.0-only.txt" || fail "no text of the LGPL-3"
grep -q "^ *GNU GENERAL PUBLIC LICENSE" "$licences/GPL-3.0-only.txt" &&
    grep -q "END OF TERMS AND CONDITIONS" "$licences/GPL-3.0-only.txt" || fail "no text of the GPL-3"
grep -q "GCC RUNTIME LIBRARY EXCEPTION" "$licences/gcc-mingw-w64.txt" ||
    fail "no notice of the compiler's run-time libraries"
grep -q "^Files: mingw-w64-libraries/winpthreads/" "$licences/mingw-w64.txt" ||
    fail "no notice of libwinpthread-1.dll"
echo PASS
