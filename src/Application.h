// The application object: what every window of the program shares.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>

// Thrown to leave an event handler quietly: the application shows nothing for it.
class Abort : public std::exception {
public:
    const char *what() const noexcept override
    {
        return QT_TRANSLATE_NOOP("Application", "Operation aborted");
    }
};

// The title shown on the task bar and on message boxes, from the executable's path:
// its file name up to the first full stop, every letter after the first in lower case.
QString applicationTitle(const QString &executablePath);

// An error message as a message box shows it: a full stop is added when the last
// character sorts after the full stop.
QString messageWithFullStop(const QString &message);

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    QString title() const { return m_title; }

    // Shows an exception's message with the stop icon and the title as caption.
    void showException(const std::exception &error) const;

    // Runs the event loop; an exception that escapes start-up or the loop itself
    // is shown and ends the program with exit code 1.
    template <typename StartUp> int run(StartUp &&startUp)
    {
        try {
            startUp();
            return exec();
        } catch (const Abort &) {
            return 1;
        } catch (const std::exception &error) {
            showException(error);
            return 1;
        }
    }

    // Events reach handlers through here: an exception escaping a handler is
    // shown in a message box and the program carries on. Tooltips are dropped while
    // none of the program's windows is active.
    bool notify(QObject *receiver, QEvent *event) override;

private:
    QString m_title;
};
