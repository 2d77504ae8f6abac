// The browser: the page is the program's whole world. It has no session to end, no command to
// start the program minimised, and no shared copy of Qt's catalogues; the page's loader puts
// in the program's file system what the user's language needs, and the windows are placed on
// the page as a desktop would place them.
#include "Platform.h"
#include "WindowPlacement.h"

#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QLocale>

namespace platform {

// Where the page's loader puts the catalogue of Qt's for the user's language, and the fonts
// of scripts the program's own fonts lack (index.js).
static const QString fetchedCatalogues = QStringLiteral("/qt-i18n");
static const QString fetchedFonts = QStringLiteral("/fonts");

void beforeApplication(const char *) {}

// The page ends the program when it is closed; nothing ends it before.
void endWithSession() {}

namespace {

// The scripts of the fonts the page fetches (cmake/web/Site.cmake): those that neither Carlito
// nor Qt's DejaVu Sans has, and Arabic, for Urdu, whose letters are all drawn by one font so
// that its words join as Urdu writes them.
constexpr QChar::Script fetchedScripts[] = {
    QChar::Script_Han,      QChar::Script_Hiragana, QChar::Script_Katakana,   QChar::Script_Hangul,
    QChar::Script_Thai,     QChar::Script_Arabic,   QChar::Script_Devanagari, QChar::Script_Bengali,
    QChar::Script_Gurmukhi, QChar::Script_Gujarati, QChar::Script_Tamil,      QChar::Script_Telugu,
    QChar::Script_Kannada,  QChar::Script_Malayalam};

// Each fetched font serves its script wherever the program's own fonts lack a glyph: Han,
// for one, which Chinese and Japanese share, is drawn in the style of the user's language.
// The page fetches its language's font alone, so that font is the first fallback of all these
// scripts, and draws those of its own.
void addFetchedFonts()
{
    const QDir folder(fetchedFonts);
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(name));
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            for (QChar::Script script : fetchedScripts)
                QFontDatabase::addApplicationFallbackFontFamily(script, family);
        }
    }
}

} // namespace

void prepareWindows()
{
    addFetchedFonts();
    placeWindowsOnThePage();
}

Qt::WindowStates startWindowState()
{
    return Qt::WindowNoState;
}

// Qt opens it in a new tab of the browser.
bool openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

// The languages of the browser's settings (navigator.languages).
QStringList preferredLanguages()
{
    return QLocale::system().uiLanguages();
}

QString qtTranslationsPath()
{
    return fetchedCatalogues;
}

// A page of the site, beside the program's.
QUrl licencesLocation()
{
    return QUrl(QStringLiteral("licences.html"));
}

void showAboutQt(QWidget *)
{
    openUrl(QUrl(QStringLiteral("licences.html#qt")));
}

} // namespace platform
