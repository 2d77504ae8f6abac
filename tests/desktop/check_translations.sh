#!/usr/bin/env bash
# Checks that the installed desktop entry and metainfo speak each language the program does:
# the entry's generic name, comment and keywords, and in the metainfo the summary, every
# paragraph the English text has, the screenshot's caption and the keywords.
# Usage: check_translations.sh PREFIX APP_ID
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
desktop=$1/share/applications/$2.desktop
metainfo=$1/share/metainfo/$2.metainfo.xml

paragraphs=$(grep -c '<p>' "$metainfo")
for language in ar cs de es fr he it ja nl pl pt_BR ru tr uk zh_CN; do
    for key in GenericName Comment Keywords; do
        grep -q "^$key\[$language\]=." "$desktop" ||
            fail "the desktop entry has no $key[$language]"
    done
    for element in summary caption keyword; do
        grep -q "<$element xml:lang=\"$language\">" "$metainfo" ||
            fail "the metainfo has no $element in $language"
    done
    translated=$(grep -c "<p xml:lang=\"$language\">" "$metainfo" || true)
    [ "$translated" -eq "$paragraphs" ] ||
        fail "the metainfo has $translated of its $paragraphs paragraphs in $language"
done
echo "PASS"
