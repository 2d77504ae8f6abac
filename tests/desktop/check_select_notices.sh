#!/usr/bin/env bash
# Checks dist/select-notices.awk, which picks the notices a binary owes out of a Debian
# copyright file: for each list of built files, the paragraphs that govern them (the last one
# that matches, "*" and "?" as the format has them) and the licence texts those name, and
# nothing of files that were not built. The header keeps its fields and gets the comment.
# Usage: check_select_notices.sh SELECT_NOTICES_AWK
set -euo pipefail
# shellcheck source=scripts/xsession.sh
source "$(dirname "$0")/../../scripts/xsession.sh"
report_failures
script=$1
need awk

cat >"$work/copyright" <<'EOF'
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: library
Source: https://library.example/

# Rules for the library's own code
Files: *
Copyright: 2020 Main Authors
License: LGPL-3 or GPL-2

Files: 3rdparty/a/*
Copyright: 2001 A People
License: Expat

Files: 3rdparty/a/special.c
       3rdparty/b/?.h
Copyright: 2002 Special Folk
License: BSD-3-clause and Zlib

Files: 3rdparty/unbuilt/*
Copyright: 2003 Nobody Built
License: MPL-2.0

Files: 3rdparty/inline/*
Copyright: 2004 Inline Person
License: public-domain
 placed in the public domain

License: LGPL-3
 the LGPL's text

License: GPL-2
 the GPL's text

License: Expat
 the Expat text

License: BSD-3-clause
 the BSD text

License: Zlib
 the zlib text

License: MPL-2.0
 the MPL text
EOF
printf 'First line.\n\nAfter an empty one.\n' >"$work/comment"

# built files (space-separated) | texts the notices must hold | texts they must not hold
cases=(
    "src/a.cpp src/b.h|Main Authors;the LGPL's text;the GPL's text|A People;Expat;MPL;Rules for"
    "3rdparty/a/x.c|A People;the Expat text|Main Authors;LGPL;Special Folk;the BSD text"
    "3rdparty/a/special.c|Special Folk;the BSD text;the zlib text|A People;Expat;Main Authors"
    "3rdparty/b/x.h|Special Folk;the zlib text|Main Authors"
    "3rdparty/b/xy.h|Main Authors|Special Folk"
    "3rdparty/inline/q.c|Inline Person;placed in the public domain|Main Authors;MPL"
)
for case in "${cases[@]}"; do
    IFS='|' read -r built present absent <<<"$case"
    tr ' ' '\n' <<<"$built" >"$work/built"
    awk -v built_files="$work/built" -v comment_file="$work/comment" -f "$script" \
        "$work/copyright" >"$work/notices"
    IFS=';' read -ra texts <<<"$present"
    for text in "${texts[@]}"; do
        grep -qF -- "$text" "$work/notices" || fail "built $built: no \"$text\""
    done
    IFS=';' read -ra texts <<<"$absent"
    for text in "${texts[@]}"; do
        ! grep -qF -- "$text" "$work/notices" || fail "built $built: \"$text\" is there"
    done
    grep -q '^Upstream-Name: library$' "$work/notices" || fail "built $built: header lost"
    # The comment joins the header, its empty line written as the format has it.
    [ "$(awk 'BEGIN { RS = "" } NR == 1' "$work/notices" | tail -n 4)" = \
        "$(printf 'Comment:\n First line.\n .\n After an empty one.')" ] ||
        fail "built $built: the header's Comment is not as given"
done
echo PASS
