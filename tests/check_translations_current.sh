#!/usr/bin/env bash
# Fails when the forms or the code hold a string that the translation sources lack, or the
# sources hold one that is gone: lupdate run on copies of them must change nothing.
# Usage: check_translations_current.sh LUPDATE SOURCE_DIR
set -euo pipefail
shopt -s inherit_errexit
lupdate=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source"/i18n/*.ts "$work"/
ts=()
for file in "$work"/*.ts; do ts+=(-ts "$file"); done
# The same options as the build's update_translations target.
"$lupdate" -no-obsolete -locations none -silent "$source/src" "$source/res" "${ts[@]}"
status=0
for file in "$source"/i18n/*.ts; do
    if ! diff -u "$file" "$work/$(basename "$file")"; then
        echo "$(basename "$file") is out of date: run the update_translations target" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "every translation source holds exactly the program's strings"
exit $status
