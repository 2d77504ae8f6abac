#include "UserLanguages.h"

#include <algorithm>
#include <optional>

namespace user_languages {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

template <typename Test> bool consistsOf(QStringView text, Test test)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), test);
}

// A codeset or modifier: letters, digits, '-' and '_'.
bool isTag(QStringView text)
{
    return consistsOf(text, [](QChar c) {
        return isAsciiLetter(c) || isAsciiDigit(c) || c == u'-' || c == u'_';
    });
}

// The name part of a locale, "de_AT" of "de_AT.UTF-8@euro", or nothing when its codeset or
// modifier is malformed.
std::optional<QStringView> nameOf(QStringView locale)
{
    for (const QChar separator : {u'@', u'.'}) {
        if (const qsizetype at = locale.indexOf(separator); at >= 0) {
            if (!isTag(locale.mid(at + 1)))
                return std::nullopt;
            locale = locale.left(at);
        }
    }
    return locale;
}

// A locale's language and optional region as a catalogue names them ("de_AT"), or an empty
// string when it is no locale name.
QString languageAndRegion(QStringView locale)
{
    const std::optional<QStringView> name = nameOf(locale);
    if (!name)
        return {};
    const qsizetype underscore = name->indexOf(u'_');
    const QStringView language = name->left(underscore);
    const QStringView region = underscore < 0 ? QStringView() : name->mid(underscore + 1);
    if (language.size() < 2 || language.size() > 3 || !consistsOf(language, isAsciiLetter))
        return {};
    if (underscore < 0)
        return language.toString().toLower();
    const bool validRegion = (region.size() == 2 && consistsOf(region, isAsciiLetter)) ||
                             (region.size() == 3 && consistsOf(region, isAsciiDigit));
    if (!validRegion)
        return {};
    return language.toString().toLower() + u'_' + region.toString().toUpper();
}

bool isCLocale(QStringView locale)
{
    const std::optional<QStringView> name = nameOf(locale);
    return name && (*name == u"C" || *name == u"POSIX");
}

// The locale that decides the language of messages, or an empty string.
QString messagesLocale(const Lookup &lookup)
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = QString::fromLocal8Bit(lookup(variable));
        if (isCLocale(value) || !languageAndRegion(value).isEmpty())
            return value;
    }
    return {};
}

// LANGUAGE's entries, or nothing when one of them is no locale name.
QStringList languageList(const Lookup &lookup)
{
    QStringList languages;
    const QString value = QString::fromLocal8Bit(lookup("LANGUAGE"));
    for (const QString &entry : value.split(u':', Qt::SkipEmptyParts)) {
        const QString language = languageAndRegion(entry);
        if (language.isEmpty())
            return {};
        languages << language;
    }
    return languages;
}

} // namespace

QStringList fromEnvironment(const Lookup &lookup)
{
    // With none of them set the locale is C as well.
    const QString locale = messagesLocale(lookup);
    if (locale.isEmpty() || isCLocale(locale))
        return {};
    QStringList languages = languageList(lookup);
    return languages << languageAndRegion(locale);
}

} // namespace user_languages
