#include "FormFont.h"
#include "Platform.h"

#include <QFont>
#include <QLocale>
#include <QRawFont>

#include <algorithm>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform {

namespace {

struct PatternDeleter {
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Fontconfig names languages in lower case, with a hyphen before the region: "zh-tw".
QByteArray fontconfigLanguage(const QString &language)
{
    return QString(language).replace(u'_', u'-').toLower().toUtf8();
}

} // namespace

// Qt picks the font for letters the program's font lacks by their script alone, and for the
// Arabic script one that may lack letters Urdu uses, which then come from yet another font.
// Fontconfig knows which fonts cover a language's whole alphabet: its best match for the
// language, where it covers it, stands in for the program's font wherever that one has no
// letter.
void preferFontOfLanguage(const QString &language)
{
    // Where the program's font writes the language's own name, it has its letters, and
    // asking fontconfig, which takes a millisecond, would change nothing.
    const QRawFont layoutFont = QRawFont::fromFont(formFont(11));
    const QString name = QLocale(language).nativeLanguageName();
    if (std::all_of(name.cbegin(), name.cend(), [&](QChar letter) {
            return !letter.isLetter() || layoutFont.supportsCharacter(letter);
        }))
        return;
    const QByteArray code = fontconfigLanguage(language);
    const auto *lang = reinterpret_cast<const FcChar8 *>(code.constData());
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_LANG, lang);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcLangSet *covered = nullptr;
    FcChar8 *family = nullptr;
    if (!match || FcPatternGetLangSet(match.get(), FC_LANG, 0, &covered) != FcResultMatch ||
        FcLangSetHasLang(covered, lang) == FcLangDifferentLang ||
        FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return;
    QFont::insertSubstitution(layoutFontFamily(),
                              QString::fromUtf8(reinterpret_cast<char *>(family)));
}

} // namespace platform
