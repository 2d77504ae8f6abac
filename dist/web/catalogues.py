#!/usr/bin/env python3
"""What the site takes from the catalogues.

catalogues.py messages OUT.js TS...
    writes the page's own words ("Page") of each catalogue tessarin_LANGUAGE.ts, and the
    direction its language is written in, as the script messages.js
catalogues.py characters OUT.txt TS...
    writes every character the translations of the catalogues use, and those they break
    down into, for cutting a font down to them
"""
import json
import sys
import unicodedata
import xml.etree.ElementTree as ElementTree


def translations(path, context=None):
    for element in ElementTree.parse(path).getroot().iter('context'):
        if context is not None and element.findtext('name') != context:
            continue
        for message in element.iter('message'):
            translation = message.find('translation')
            if translation is None or translation.get('type') in ('unfinished', 'obsolete'):
                continue
            forms = translation.findall('numerusform') or [translation]
            yield element.findtext('name'), message.findtext('source'), ''.join(
                form.text or '' for form in forms)


def language_of(path):
    return path.rsplit('/', 1)[-1].removeprefix('tessarin_').removesuffix('.ts')


def messages(out, paths):
    table = {}
    for path in paths:
        texts = {source: text for _, source, text in translations(path, 'Page')}
        direction = dict(((context, source), text) for context, source, text in translations(path))
        rtl = direction.get(('QGuiApplication', 'QT_LAYOUT_DIRECTION')) == 'RTL'
        table[language_of(path)] = {'direction': 'rtl' if rtl else 'ltr', 'texts': texts}
    with open(out, 'w', encoding='utf-8') as file:
        file.write('// The page\'s own words in the languages Tessarin speaks, from its catalogues.\n')
        file.write('window.tessarinMessages = ')
        json.dump(table, file, ensure_ascii=False, sort_keys=True, indent=1)
        file.write(';\n')


def characters(out, paths):
    used = set()
    for path in paths:
        for _, source, text in translations(path):
            used.update(source + text)
    # A shaper may draw a letter from the glyphs of its parts, as Unicode breaks it down:
    # Thai's SARA AM from NIKHAHIT and SARA AA, a two-part vowel sign from its halves.
    used.update(chr(int(code, 16)) for character in set(used)
                for code in unicodedata.decomposition(character).split()
                if not code.startswith('<'))
    # All but the line breaks and tabs: the joiners (ZWJ, ZWNJ) and no-break spaces must be in
    # the font that draws the letters around them, or the letters are shaped apart.
    with open(out, 'w', encoding='utf-8') as file:
        file.write(''.join(sorted(character for character in used
                                  if unicodedata.category(character) != 'Cc')))


if __name__ == '__main__':
    {'messages': messages, 'characters': characters}[sys.argv[1]](sys.argv[2], sys.argv[3:])
