#include "Translations.h"

#include "Platform.h"

#include <QCoreApplication>
#include <QTranslator>

namespace translations {

namespace {

const QString english = QStringLiteral("en");

// Turns "de-AT", "de_AT" or "zh-Hans-CN" into the names to look for, most specific first:
// {"de_AT", "de"}. The script is dropped: a catalogue is named by language and region.
QStringList candidates(QString entry)
{
    QStringList parts = entry.replace(u'-', u'_').split(u'_');
    if (parts.size() > 2 && parts[1].size() == 4)
        parts.removeAt(1);
    const QString language = parts.value(0).toLower();
    if (parts.size() < 2 || parts[1].isEmpty())
        return {language};
    return {language + u'_' + parts[1].toUpper(), language};
}

} // namespace

QStringList shipped()
{
    return QStringLiteral(TESSARIN_LANGUAGES).split(u',');
}

QString choose(const QStringList &preferred, const QStringList &available)
{
    for (const QString &entry : preferred) {
        for (const QString &name : candidates(entry)) {
            if (name == english || available.contains(name))
                return name;
        }
    }
    return english;
}

QString install(QCoreApplication &application, const QString &language)
{
    if (language == english)
        return english;
    auto *qt = new QTranslator(&application);
    auto *own = new QTranslator(&application);
    // Qt's own catalogue, or, for a language Qt has none for, the program's translation of
    // the few of Qt's words its windows show.
    const QString qtCatalogue = QStringLiteral("qtbase_") + language;
    const bool qtLoaded = qt->load(qtCatalogue, platform::qtTranslationsPath()) ||
                          qt->load(QStringLiteral(":/i18n/") + qtCatalogue);
    if (!qtLoaded || !own->load(QStringLiteral(":/i18n/tessarin_") + language)) {
        delete qt;
        delete own;
        return english;
    }
    // Installed last, the program's own catalogue is asked first.
    QCoreApplication::installTranslator(qt);
    QCoreApplication::installTranslator(own);
    return language;
}

} // namespace translations

// Qt turns the layout right to left when the catalogue translates this as "RTL".
//: Translate as RTL for a language written from right to left, LTR otherwise.
[[maybe_unused]] static const char *const layoutDirection =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");
