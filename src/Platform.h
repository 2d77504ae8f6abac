// What the program does differently on each system (a desktop, or a browser): start-up,
// shutdown, handing a link to the desktop and the user's languages. Each system has a file of its
// own that implements these, and the build picks the one for its target.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <Qt>

class QWidget;

namespace platform {

// Runs first thing in main, before the application object exists.
void beforeApplication(const char *programName);

// Runs once the application object exists: the end of the user's session ends the program
// at once, with exit code 0.
void endWithSession();

// Runs once the application object exists, before the first window is built: what the system
// adds for the windows. Nothing on the desktop; in a browser, the fonts the page fetched for
// the user's language, and the placing and scaling of each window on the page.
void prepareWindows();

// Asks for the desktop's own font for the language, where it has one that draws all of the
// language's letters, before the fonts Qt would lend letter by letter for those the
// program's font lacks: a word then takes its letters from one font, and joins where its
// script joins them, as Urdu's does.
void preferFontOfLanguage(const QString &language);

// The state the main window opens in: maximised or minimised when the program was started
// that way, normal otherwise.
Qt::WindowStates startWindowState();

// Hands url to the desktop, as QDesktopServices::openUrl does. A program started for it gets
// the environment the user started this program with, whatever start-up changed in this
// program's own.
bool openUrl(const QUrl &url);

// The user's languages, most preferred first, as the desktop states them ("de_AT", "pt-BR").
QStringList preferredLanguages();

// Where Qt's own catalogues (qtbase_de.qm and the others) are found.
QString qtTranslationsPath();

// The file of the licences the program came with, for the user to read: its own, and where it
// carries libraries of others, those libraries' notices and licences, or where they are.
QUrl licencesLocation();

// Shows what the program says of Qt, the library it is built on: Qt's own About box on the
// desktop; in a browser, whose page runs no second event loop for a box that blocks, the
// licences page's part on Qt, in a new tab.
void showAboutQt(QWidget *parent);

} // namespace platform
