#!/usr/bin/env bash
# Checks that the installed desktop entry and metainfo speak each language the program does:
# the entry's generic name, comment and keywords, and in the metainfo the summary, every
# paragraph the English text has, the screenshot's caption and the keywords.
# Usage: check_translations.sh PREFIX APP_ID LANGUAGE...
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
desktop=$1/share/applications/$2.desktop
metainfo=$1/share/metainfo/$2.metainfo.xml
shift 2
[ $# -gt 0 ] || fail "no languages given"

paragraphs=$(grep -c '<p>' "$metainfo")
for language in "$@"; do
    for key in GenericName Comment Keywords; do
        grep -q "^$key\[$language\]=." "$desktop" ||
            fail "the desktop entry has no ${key}[$language]"
    done
    # Newer gettext writes the metainfo's languages as BCP 47 does, pt-BR for pt_BR and with
    # the script zh-Hans-CN for zh_CN.
    lang=$language
    [[ $language == *_* ]] && lang="${language%_*}(_|-[A-Za-z]{4}-|-)${language#*_}"
    for element in summary caption keyword; do
        grep -Eq "<$element xml:lang=\"$lang\">" "$metainfo" ||
            fail "the metainfo has no $element in $language"
    done
    translated=$(grep -Ec "<p xml:lang=\"$lang\">" "$metainfo" || true)
    [ "$translated" -eq "$paragraphs" ] ||
        fail "the metainfo has $translated of its $paragraphs paragraphs in $language"
done
echo "PASS"
