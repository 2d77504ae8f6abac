#include "UserLanguages.h"

#include <QRegularExpression>

namespace user_languages {

namespace {

// A locale name: language, optional region, codeset and modifier ("de_AT.UTF-8@euro").
QString languageAndRegion(const QString &locale)
{
    static const QRegularExpression name(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(([a-zA-Z]{2,3})(?:_([a-zA-Z]{2}|[0-9]{3}))?(?:\.[-\w]+)?(?:@[-\w]+)?)")));
    const QRegularExpressionMatch match = name.match(locale);
    if (!match.hasMatch())
        return {};
    const QString region = match.captured(2);
    return match.captured(1).toLower() + (region.isEmpty() ? QString() : u'_' + region.toUpper());
}

bool isCLocale(const QString &locale)
{
    static const QRegularExpression c(
        QRegularExpression::anchoredPattern(QStringLiteral(R"((C|POSIX)(\.[-\w]+)?(@[-\w]+)?)")));
    return c.match(locale).hasMatch();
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
