// Windows: how the program was started decides how its main window first shows, and the end
// of the session arrives as a window message.
#include "Platform.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>

#include <cstdlib>

#include <windows.h>

namespace platform {

// Windows has no session bus to check.
void beforeApplication(const char *) {}

namespace {

// Once Windows says the session ends, it ends the process anyway; the program goes at once,
// without asking its windows to close.
class SessionEnd : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *msg = static_cast<const MSG *>(message);
        if (eventType == "windows_generic_MSG" && msg->message == WM_ENDSESSION && msg->wParam)
            std::_Exit(0);
        return false;
    }
};

} // namespace

void endWithSession()
{
    static SessionEnd filter;
    QCoreApplication::instance()->installNativeEventFilter(&filter);
}

// The desktop places its windows and has every font.
void prepareWindows() {}

// The show command that whoever started the program asked for: a shortcut set to run
// maximised or minimised, or another program's CreateProcess.
Qt::WindowStates startWindowState()
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW))
        return Qt::WindowNoState;
    switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED:
        return Qt::WindowMaximized;
    case SW_SHOWMINNOACTIVE:
        return Qt::WindowMinimized;
    default:
        return Qt::WindowNoState;
    }
}

// The shell opens it; start-up changed nothing in the environment the browser inherits.
bool openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

// The user's display languages, from the list in Windows's language settings.
QStringList preferredLanguages()
{
    return QLocale::system().uiLanguages();
}

// The program carries the catalogues of Qt's it needs inside itself.
QString qtTranslationsPath()
{
    return QStringLiteral(":/i18n/qt");
}

// Beside the program, as every download has it; it names the folder of Qt's notices and
// licences and those of the compiler's run-time libraries.
QUrl licencesLocation()
{
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/LICENSE.txt"));
}

void showAboutQt(QWidget *parent)
{
    QMessageBox::aboutQt(parent);
}

} // namespace platform
