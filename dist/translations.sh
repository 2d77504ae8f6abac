#!/usr/bin/env bash
# The translations of the desktop entry, the metainfo and the Windows installer's own messages:
# gettext catalogues in i18n/desktop, one a language listed in i18n/LINGUAS, and their
# template tessarin.pot.
# Usage: dist/translations.sh check   the template is the one the sources give, and every
#                                     catalogue translates each of its strings, none fuzzy
#        dist/translations.sh update  writes the template from the sources and merges it into
#                                     the catalogues, for translating what is new
# Needs gettext.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xsession.sh
need xgettext msgfmt msgcmp msgmerge
po=i18n/desktop

# The template, with file names from the top of the source tree and no line numbers, so
# that only a change to the strings changes it.
extract()
{
    local xgettext=(xgettext --from-code=UTF-8 --package-name=tessarin --add-location=file
                    -o "$1")
    "${xgettext[@]}" --language=Desktop -k -kGenericName -kComment -kKeywords \
        dist/tessarin.desktop.in
    "${xgettext[@]}" --join-existing --its=dist/its/tessarin-metainfo.its \
        dist/tessarin.metainfo.xml.in
    "${xgettext[@]}" --join-existing --its=dist/its/tessarin-installer.its \
        dist/windows/installer-strings.xml
}

# The one list of languages; blanks around a code do not count.
linguas=i18n/LINGUAS
languages=$(sed -e '/^#/d' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$linguas")

case ${1:-} in
check)
    extract "$work/tessarin.pot"
    # The same strings both ways; the header and the layout differ between gettext versions.
    { msgcmp --use-untranslated "$po/tessarin.pot" "$work/tessarin.pot" &&
        msgcmp --use-untranslated "$work/tessarin.pot" "$po/tessarin.pot"; } >&2 ||
        fail "$po/tessarin.pot is not the sources' template: run dist/translations.sh update"
    for file in "$po"/*.po; do
        language=$(basename "$file" .po)
        grep -qx "$language" <<<"$languages" || fail "$file is not listed in $linguas"
    done
    for language in $languages; do
        file=$po/$language.po
        [ -f "$file" ] || fail "$file is missing"
        # Any remark counts: a string missing, untranslated, fuzzy or no longer used, a
        # header field not filled in.
        remarks=$({ msgfmt --check -o /dev/null "$file" &&
                    msgcmp "$file" "$work/tessarin.pot"; } 2>&1) || true
        [ -z "$remarks" ] || fail "$file is not complete:"$'\n'"$remarks"
    done
    echo "PASS: $(wc -w <<<"$languages") languages"
    ;;
update)
    extract "$po/tessarin.pot"
    for language in $languages; do
        msgmerge --quiet --update --backup=none "$po/$language.po" "$po/tessarin.pot"
    done
    ;;
*)
    sed -n '4,7s/^# \{0,1\}//p' dist/translations.sh >&2
    exit 2
    ;;
esac
