#!/usr/bin/env bash
# Writes the installer script's languages: the installer tool's own language file for English
# and for each language given that the tool speaks (nsis-languages.txt; the others see the
# installer in English), and the installer's own messages in each of them, taken from
# the messages that msgfmt merged with their translations (one element a message, named after
# it, followed by an xml:lang copy for each translation). The messages named MULTIUSER_* stand
# in for the words of the page that chooses who to install for, where the tool's language
# file has none: the tool takes a word defined before its file is read.
# Usage: installer-languages.sh MERGED_XML OUT_NSH NSIS_LANGUAGE_FILES_DIR LANGUAGE...
set -euo pipefail
shopt -s inherit_errexit
merged=$1 out=$2 nsis_languages=$3
shift 3
table=$(dirname "$0")/nsis-languages.txt

# The tool's language files, and those that lack the words of that page.
files=$(cd "$nsis_languages" && printf '%s\n' *.nsh | sed 's|\.nsh$||' | tr '\n' ' ')
lacking=$(cd "$nsis_languages" && grep -L MULTIUSER_TEXT_INSTALLMODE_TITLE ./*.nsh |
    sed 's|^./||; s|\.nsh$||' | tr '\n' ' ')

awk -v languages="en $*" -v files=" $files" -v lacking=" $lacking" '
    # NSIS reads "$" and a double quote in a string as its own.
    function nsis_string(text) {
        gsub(/&lt;/, "<", text); gsub(/&gt;/, ">", text); gsub(/&quot;/, "\"", text)
        gsub(/&apos;/, "\047", text); gsub(/&amp;/, "\\&", text)
        gsub(/\$/, "$$", text); gsub(/"/, "$\\\"", text)
        return text
    }
    function fail(message) { print "installer-languages.sh: " message > "/dev/stderr"; failed = 1; exit 1 }
    FNR == NR {
        if ($0 !~ /^#/ && NF == 2) file_of[$1] = $2
        next
    }
    match($0, /^ *<[A-Z_]+[ >].*<\/[A-Z_]+> *$/) {
        line = $0
        sub(/^ *</, "", line)
        name = line; sub(/[ >].*/, "", name)
        language = "en"
        # The catalogue code from the tag: newer gettext writes BCP 47 tags, pt-BR for
        # pt_BR and with the script, zh-Hans-CN, for zh_CN.
        if (match(line, /xml:lang="[^"]+"/)) {
            parts = split(substr(line, RSTART + 10, RLENGTH - 11), part, "-")
            language = part[1]
            for (k = 2; k <= parts; k++)
                if (length(part[k]) != 4) language = language "_" part[k]
        }
        text = line; sub(/^[^>]*>/, "", text); sub(/<\/[A-Z_]+> *$/, "", text)
        if (!(name in seen)) { seen[name] = 1; names[++count] = name }
        translated[name, language] = nsis_string(text)
    }
    END {
        if (failed) exit 1
        if (count == 0) fail("no messages found")
        asked = split(languages, given, " ")
        n = 0
        for (i = 1; i <= asked; i++) {
            if (!(given[i] in file_of))
                fail("nsis-languages.txt does not say which language file " given[i] " has")
            if (file_of[given[i]] == "-") continue
            if (!index(files, " " file_of[given[i]] " "))
                fail("the installer tool has no language file " file_of[given[i]] " for " given[i])
            wanted[++n] = given[i]
            for (j = 1; j <= count; j++)
                if (!((names[j], wanted[n]) in translated))
                    fail(names[j] " has no translation into " wanted[n])
        }
        for (i = 1; i <= n; i++) {
            file = file_of[wanted[i]]
            for (j = 1; j <= count; j++)
                if (names[j] ~ /^MULTIUSER_/ && index(lacking, " " file " "))
                    printf "!define %s \"%s\"\n", names[j], translated[names[j], wanted[i]]
            printf "!insertmacro MUI_LANGUAGE \"%s\"\n", file
        }
        for (j = 1; j <= count; j++) {
            if (names[j] ~ /^MULTIUSER_/) continue
            for (i = 1; i <= n; i++)
                printf "LangString %s ${LANG_%s} \"%s\"\n", names[j], toupper(file_of[wanted[i]]),
                       translated[names[j], wanted[i]]
        }
    }
' "$table" "$merged" >"$out.new"
mv "$out.new" "$out"
