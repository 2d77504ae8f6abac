# Picks out of a machine-readable Debian copyright file the notices that a binary owes: the
# paragraphs that govern the source files it was built from, and the licence texts those
# paragraphs name. Given the list of those files (one path a line, relative to the source's
# top) and the copyright file, it writes a copyright file of the same format: the
# original's header, with the text in the file comment_file (if given) as its Comment, then
# the paragraphs in their original order.
#
# As the format says, a file is governed by the last paragraph whose Files patterns match it;
# "*" matches any run of characters, "/" included, and "?" any one.
#
# Usage: awk -v built_files=FILE [-v comment_file=FILE] -f select-notices.awk COPYRIGHT >NOTICES

# Grep-style regular expression of one pattern of a Files field.
function pattern_regex(pattern,    regex, i, c) {
    regex = "^"
    for (i = 1; i <= length(pattern); i++) {
        c = substr(pattern, i, 1)
        if (c == "*")
            regex = regex ".*"
        else if (c == "?")
            regex = regex "."
        else if (index("\\^$.[]|()+{}", c))
            regex = regex "\\" c
        else
            regex = regex c
    }
    return regex "$"
}

# The value of FIELD in paragraph P: its first line, and the lines that continue it.
function field(p, name,    lines, n, i, value, on) {
    n = split(p, lines, "\n")
    on = 0
    for (i = 1; i <= n; i++) {
        if (lines[i] ~ "^" name ":") {
            value = substr(lines[i], length(name) + 2)
            on = 1
        } else if (on && lines[i] ~ /^[ \t]/) {
            value = value "\n" lines[i]
        } else {
            on = 0
        }
    }
    sub(/^[ \t]+/, "", value)
    return value
}

# Marks the stand-alone licence paragraphs that EXPRESSION (the first line of a License
# field) needs: the one of that name if there is one, or else those of its parts.
function need_licence(expression,    parts, n, i) {
    if (expression in licence_paragraph) {
        needed[licence_paragraph[expression]] = 1
        return
    }
    n = split(expression, parts, / (or|and) |, /)
    for (i = 1; i <= n; i++)
        if (parts[i] in licence_paragraph)
            needed[licence_paragraph[parts[i]]] = 1
}

BEGIN {
    while ((getline line < built_files) > 0)
        if (line != "")
            built[line] = 1
    close(built_files)
    if (comment_file != "")
        while ((getline line < comment_file) > 0)
            comment = comment "\n " (line == "" ? "." : line)
    RS = ""
}

{
    gsub(/(^|\n)#[^\n]*/, "")
    sub(/^\n+/, "")
    if ($0 == "")
        next
    paragraphs[++count] = $0
    if (count == 1)
        next
    if ($0 ~ /^Files:/) {
        np = split(field($0, "Files"), patterns, /[ \t\n]+/)
        for (i = 1; i <= np; i++)
            if (patterns[i] != "")
                rules[++nrules] = pattern_regex(patterns[i]) SUBSEP count
    } else if ($0 ~ /^License:/) {
        name = field($0, "License")
        sub(/\n.*/, "", name)
        licence_paragraph[name] = count
    }
}

END {
    for (file in built) {
        governing = 0
        for (r = 1; r <= nrules; r++) {
            split(rules[r], rule, SUBSEP)
            if (file ~ rule[1])
                governing = rule[2]
        }
        if (governing)
            needed[governing] = 1
    }
    for (p = 2; p <= count; p++) {
        if ((p in needed) && paragraphs[p] ~ /^Files:/) {
            licence = field(paragraphs[p], "License")
            sub(/\n.*/, "", licence)
            need_licence(licence)
        }
    }

    header = paragraphs[1]
    if (comment != "")
        header = header "\nComment:" comment
    print header
    for (p = 2; p <= count; p++)
        if (p in needed)
            print "\n" paragraphs[p]
}
