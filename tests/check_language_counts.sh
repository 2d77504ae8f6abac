#!/usr/bin/env bash
# Fails when the README or the package's description counts or names the languages otherwise
# than i18n/LINGUAS lists them.
# Usage: check_language_counts.sh SOURCE_DIR
set -euo pipefail
shopt -s inherit_errexit
source=$1
count=$(grep -cv '^#' "$source/i18n/LINGUAS")
words=(zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen
    fifteen sixteen seventeen eighteen nineteen)
tens=("" "" twenty thirty forty fifty sixty seventy eighty ninety)
spelled() {
    local n=$1
    if ((n < 20)); then echo "${words[n]}"
    elif ((n % 10 == 0)); then echo "${tens[n / 10]}"
    else echo "${tens[n / 10]}-${words[n % 10]}"; fi
}
status=0
expect() {
    if ! grep -q -- "$2" "$source/$1"; then
        echo "$1 should say \"$2\"" >&2
        status=1
    fi
}
expect README.md "English and $(spelled "$count") other languages"
expect debian/control "It speaks $(spelled $((count + 1))) languages."
# The README names each language once, in a list ending with "and NAME.".
listed=$(sed -n '/other languages (the codes in/,/\.$/p' "$source/README.md" | tr '\n' ' ' |
    sed 's/.*)://; s/ and /, /; s/\.\s*$//' | tr ',' '\n' | grep -c '[A-Za-z]')
if [ "$listed" -ne "$count" ]; then
    echo "README.md names $listed languages, i18n/LINGUAS lists $count" >&2
    status=1
fi
[ $status -eq 0 ] && echo "the README and the package count the $count languages of i18n/LINGUAS"
exit $status
