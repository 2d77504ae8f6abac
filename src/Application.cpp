#include "Application.h"

#include "FormFont.h"
#include "Pictures.h"
#include "Platform.h"
#include "ProgramStyle.h"
#include "Translations.h"
#include "maker.h"

#include <QByteArray>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>
#include <QResource>

QString applicationTitle(const QString &executablePath)
{
    const QString fileName = QFileInfo(executablePath).fileName();
    const QString stem = fileName.left(fileName.indexOf(u'.'));
    if (stem.isEmpty())
        return stem;
    return stem.left(1) + stem.mid(1).toLower();
}

QString messageWithFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

namespace {
// The program carries the font its windows are laid out for, so they look the same
// whatever fonts the desktop has. The font database keeps a reference to the data, which
// lies uncompressed in the program's read-only data for the whole run; nothing is copied.
// A desktop that has the font installed serves it from its own file, which the font
// database prefers to a copy added later, so the carried copy is added only where the
// desktop lacks the font.
void addLayoutFont()
{
    if (QFontDatabase::families().contains(layoutFontFamily()))
        return;
    const QResource font(QStringLiteral(":/layout-font.ttf"));
    QFontDatabase::addApplicationFontFromData(
        QByteArray::fromRawData(reinterpret_cast<const char *>(font.data()), font.size()));
}
} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), m_title(applicationTitle(QString::fromLocal8Bit(argv[0])))
{
    // In the user's language from the first frame on; a right-to-left one also turns the
    // layout direction.
    const QString language =
        translations::install(*this, translations::choose(platform::preferredLanguages()));
    addLayoutFont();
    platform::preferFontOfLanguage(language);
    setStyle(new ProgramStyle);
    // The windows are laid out for the classic 11-pixel dialog font. Carlito stands in for
    // it: it keeps its 13-pixel text height and is narrow enough that every caption fits
    // its place; what it lacks, such as typed text in other scripts, comes from the
    // desktop's fonts. One font for everything the program shows, so no other font is
    // ever loaded.
    setFont(formFont(11));
    setWindowIcon(programIcon());
    setDesktopFileName(QString::fromUtf8(maker::appId));
}

void Application::showException(const std::exception &error) const
{
    // The program's own messages are in its catalogue; any other stands as it was written.
    const QString message = QCoreApplication::translate("Application", error.what());
    QMessageBox::critical(nullptr, m_title, messageWithFullStop(message));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Every window shows tooltips (see ProgramStyle), but only while the program is in
    // front: none while the user works in another program.
    if (event->type() == QEvent::ToolTip && applicationState() != Qt::ApplicationActive) {
        event->ignore();
        return false;
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const Abort &) {
        return false;
    } catch (const std::exception &error) {
        showException(error);
        return false;
    }
}
