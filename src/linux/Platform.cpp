// Linux: the session bus is checked before Qt talks to it, and the session's end comes as a
// signal.
#include "Platform.h"

#include "SessionBusCheck.h"
#include "UserLanguages.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QMessageBox>

#include <csignal>
#include <cstdlib>

namespace platform {

void beforeApplication(const char *programName)
{
    // Before Qt can connect to a bus that would never answer.
    session_bus::startWithoutSilentBuses(programName);
}

namespace {
extern "C" void endProcess(int)
{
    std::_Exit(0);
}
} // namespace

void endWithSession()
{
    // The session manager or the terminal ends the program with SIGTERM or SIGHUP.
    struct sigaction action = {};
    action.sa_handler = endProcess;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// The desktop places its windows and has every font.
void prepareWindows() {}

// Nothing on a Linux desktop tells a program how to show its first window.
Qt::WindowStates startWindowState()
{
    return Qt::WindowNoState;
}

bool openUrl(const QUrl &url)
{
    if (session_bus::environmentChanged()) {
        // Connecting now, where Qt has not yet, keeps it on the addresses start-up chose. The
        // program the desktop starts, now or, on Wayland, once the compositor hands out an
        // activation token, then gets the user's.
        QDBusConnection::sessionBus();
        QAccessible::isActive();
        session_bus::restoreUserEnvironment();
    }
    return QDesktopServices::openUrl(url);
}

QStringList preferredLanguages()
{
    return user_languages::fromEnvironment(std::getenv);
}

// The distribution's package of Qt's catalogues puts them where Qt looks by default.
QString qtTranslationsPath()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// The copyright file installed with the program, where a distribution keeps those of its
// packages. Qt is the distribution's, and its notices come with its own packages.
QUrl licencesLocation()
{
    return QUrl::fromLocalFile(QStringLiteral(TESSARIN_COPYRIGHT_FILE));
}

void showAboutQt(QWidget *parent)
{
    QMessageBox::aboutQt(parent);
}

} // namespace platform
