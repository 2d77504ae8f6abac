// Linux: the session bus is checked before Qt talks to it, and the session's end comes as a
// signal.
#include "Platform.h"

#include "SessionBusCheck.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDesktopServices>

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

// Nothing on a Linux desktop tells a program how to show its first window.
Qt::WindowStates startWindowState()
{
    return Qt::WindowNoState;
}

bool openUrl(const QUrl &url)
{
    if (!session_bus::environmentChanged())
        return QDesktopServices::openUrl(url);
    // Qt reads the bus addresses once, when it first connects: connecting now, if it has not
    // yet, keeps it on our addresses while the user's are back for the program it starts.
    QDBusConnection::sessionBus();
    QAccessible::isActive();
    const session_bus::UserEnvironment userEnvironment;
    return QDesktopServices::openUrl(url);
}

} // namespace platform
