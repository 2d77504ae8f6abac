#!/usr/bin/env python3
"""Writes the site's page of licences: an introduction, then each notice under its title.

licences.py OUT.html INTRODUCTION.txt [TITLE FILE]...
"""
import html
import re
import sys


def anchor(title):
    """The section's address in the page: its title in small letters, words joined by dashes
    ("Qt" gives "qt")."""
    return re.sub(r'[^a-z0-9]+', '-', title.lower()).strip('-')


def main(out, introduction, sections):
    with open(introduction, encoding='utf-8') as file:
        paragraphs = file.read().strip().split('\n\n')
    parts = ['<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
             '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
             '<meta name="color-scheme" content="light dark">\n'
             '<title>Tessarin: licences</title>\n'
             '<style>body { font: 16px/1.4 system-ui, sans-serif; max-width: 50em; margin: auto; '
             'padding: 1em; } pre { white-space: pre-wrap; font-size: 13px; }</style>\n'
             '</head>\n<body>\n<h1>Licences</h1>\n']
    parts += [f'<p>{html.escape(paragraph)}</p>\n' for paragraph in paragraphs]
    parts.append('<ul>\n')
    parts += [f'<li><a href="#{anchor(title)}">{html.escape(title)}</a></li>\n'
              for title, _ in sections]
    parts.append('</ul>\n')
    for title, path in sections:
        with open(path, encoding='utf-8') as file:
            text = file.read()
        parts.append(f'<h2 id="{anchor(title)}">{html.escape(title)}</h2>\n'
                     f'<pre>{html.escape(text)}</pre>\n')
    parts.append('</body>\n</html>\n')
    with open(out, 'w', encoding='utf-8') as file:
        file.write(''.join(parts))


if __name__ == '__main__':
    arguments = sys.argv[3:]
    main(sys.argv[1], sys.argv[2], list(zip(arguments[0::2], arguments[1::2])))
