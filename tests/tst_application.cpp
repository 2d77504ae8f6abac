// The application object: its title, what happens to exceptions that escape, and where
// tooltips show.
#include "TestMain.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>

#include <stdexcept>

namespace {

// Whether an exception thrown in a handler can pass through Qt's frames (see CMakeLists.txt).
#ifdef TESSARIN_QT_WITHOUT_UNWIND_TABLES
constexpr bool ExceptionsPassThroughQt = false;
#else
// When this is false, the two tests that throw from a mouse handler skip themselves; the start-up
// test never reads it and runs either way.
constexpr bool ExceptionsPassThroughQt = true;
#endif

// In the browser nothing thrown is ever caught: Qt for the web and the program are built
// without exception catching, so a throw ends the whole page (emscripten's abort) however many
// handlers wait for it; and the program's exec() hands the page back to the browser instead of
// returning. A fault of the program in the browser, known until it is mended: the test says so
// and cannot go on there, as the page would end with it.
bool exceptionsAreCaught()
{
    return QGuiApplication::platformName() != QLatin1String("wasm");
}
constexpr const char *NothingIsCaughtInTheBrowser =
    "in the browser a thrown exception ends the page: nothing catches it";

// A widget whose mouse handler throws whatever it is given.
class ThrowingWidget : public QWidget {
public:
    // Set it before the first click: calling an empty std::function throws std::bad_function_call,
    // which would then be the exception under test.
    std::function<void()> thrower;

protected:
    // The throw happens inside event delivery, so the exception must leave through Qt's own frames
    // before the application can catch it.
    void mousePressEvent(QMouseEvent *) override { thrower(); }
};

// What a message box showed, closed as soon as it appears.
struct ShownMessage {
    // Stays false when no message box was found, which tells "no box" apart from a box with empty
    // text.
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Arms a one-shot look at the next modal window once the event loop runs.
void closeNextMessageBox(ShownMessage &seen)
{
    // The lambda keeps a reference, so the caller must run events before its ShownMessage goes out
    // of scope. Arm it before the action that opens the box, because a modal box holds up its
    // caller until it is closed.
    QTimer::singleShot(0, qApp, [&seen] {
        // The cast gives null both when no modal window is up and when the modal window is
        // something other than a message box; either way the record stays as it was.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Everything is copied out before accept() ends the box's loop, after which the box may be
        // gone.
        seen = {true, box->windowTitle(), box->text(), box->icon()};
        box->accept();
    });
}

Application &app()
{
    // The cast is unchecked, so it holds only while the test program's application object is an
    // Application.
    return *static_cast<Application *>(qApp);
}

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void iconIsTheProgramIcon();
    void title_data();
    void title();
    void fullStop_data();
    void fullStop();
    void exceptionInAHandlerIsShownAndTheLoopGoesOn();
    void abortInAHandlerShowsNothing();
    void exceptionDuringStartUpEndsWithExitCodeOne();
    void tooltipsShowOverEveryWindow_data();
    void tooltipsShowOverEveryWindow();
};

void TestApplication::iconIsTheProgramIcon()
{
    const QImage icon = QApplication::windowIcon().pixmap(32, 32).toImage();
    QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32),
             QImage(":/res/MAINICON.xpm").convertToFormat(QImage::Format_ARGB32));
}

void TestApplication::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/games/tessarin"
                           << "tessarin";
    QTest::newRow("capitals") << "TESSARIN.EXE"
                              << "Tessarin";
    QTest::newRow("first letter kept") << "/opt/DiceRoller"
                                       << "Diceroller";
    // The directory goes first, then everything from the first stop: "./Gen.P.exe" becomes
    // "Gen.P.exe", then "Gen". In the other order the stop in "./" would cut everything away.
    QTest::newRow("cut at the first stop") << "./Gen.P.exe"
                                           << "Gen";
    QTest::newRow("stop in the directory") << "/home/x.y/Roll"
                                           << "Roll";
    // The first stop is at position 0, so nothing is left in front of it.
    QTest::newRow("leading stop") << ".hidden"
                                  << "";
    // Only the first character keeps its case, and here that is the digit, so Ä in second place is
    // lowered. Lowering must also reach beyond ASCII.
    QTest::newRow("digits and marks") << "7ÄPFEL-wÜrfel"
                                      << "7äpfel-würfel";
}

void TestApplication::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(path), title);
}

// The rows pin one rule: a stop is added when the last character's code is above that of the stop,
// 0x2E. Thus "?" (0x3F) gets one, while ")" (0x29) and "!" (0x21) do not.
void TestApplication::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Disk full"
                            << "Disk full.";
    QTest::newRow("digit") << "Error 5"
                           << "Error 5.";
    QTest::newRow("question mark sorts after the stop") << "Why?"
                                                        << "Why?.";
    QTest::newRow("closing bracket sorts before") << "Failed (3)"
                                                  << "Failed (3)";
    QTest::newRow("exclamation mark sorts before") << "Stop!"
                                                   << "Stop!";
    QTest::newRow("already a stop") << "Done."
                                    << "Done.";
    // The slash is 0x2F, directly after the stop, so this row and the one before it mark the exact
    // boundary.
    QTest::newRow("slash sorts after") << "a/"
                                       << "a/.";
    // There is no last character to look at, so no stop may be added.
    QTest::newRow("empty") << ""
                           << "";
}

void TestApplication::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(messageWithFullStop(message), shown);
}

void TestApplication::exceptionInAHandlerIsShownAndTheLoopGoesOn()
{
    if (!ExceptionsPassThroughQt)
        QSKIP("this Qt cannot unwind an exception back to the application");
    if (!exceptionsAreCaught())
        QSKIP(NothingIsCaughtInTheBrowser);
    ThrowingWidget widget;
    widget.thrower = [] { throw std::runtime_error("The dice fell off the table"); };
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    ShownMessage seen;
    closeNextMessageBox(seen);
    QTest::mouseClick(&widget, Qt::LeftButton);
    QTRY_VERIFY(seen.shown);
    QCOMPARE(seen.text, "The dice fell off the table.");
    QCOMPARE(seen.title, app().title());
    QCOMPARE(seen.icon, QMessageBox::Critical);

    // The event loop carries on delivering events.
    QTimer later;
    later.setSingleShot(true);
    QSignalSpy fired(&later, &QTimer::timeout);
    later.start(0);
    QVERIFY(fired.wait());
}

void TestApplication::abortInAHandlerShowsNothing()
{
    if (!ExceptionsPassThroughQt)
        QSKIP("this Qt cannot unwind an exception back to the application");
    if (!exceptionsAreCaught())
        QSKIP(NothingIsCaughtInTheBrowser);
    ThrowingWidget widget;
    widget.thrower = [] { throw Abort(); };
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    ShownMessage seen;
    closeNextMessageBox(seen);
    QTest::mouseClick(&widget, Qt::LeftButton);
    QTest::mouseClick(&widget, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!seen.shown);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestApplication::exceptionDuringStartUpEndsWithExitCodeOne()
{
    if (!exceptionsAreCaught())
        QSKIP(NothingIsCaughtInTheBrowser);
    ShownMessage seen;
    bool loopRan = false;
    // The message box runs its own loop, where the armed look finds it.
    const int exitCode = app().run([&] {
        closeNextMessageBox(seen);
        QTimer::singleShot(0, [&] { loopRan = true; });
        throw std::runtime_error("No dice");
    });
    QCOMPARE(exitCode, 1);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, "No dice.");
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.title, app().title());
    QVERIFY(loopRan); // only the message box's own loop ran

    QCOMPARE(app().run([] { throw Abort(); }), 1);
}

void TestApplication::tooltipsShowOverEveryWindow_data()
{
    QTest::addColumn<bool>("hoveredIsActive");
    QTest::newRow("active window") << true;
    QTest::newRow("another window of the program is active") << false;
}

void TestApplication::tooltipsShowOverEveryWindow()
{
    QFETCH(bool, hoveredIsActive);
    QWidget hovered;
    QWidget other;
    // Only this window has a tooltip, so a visible tip must come from it even when the other
    // window is active.
    hovered.setToolTip("Hovered");
    hovered.resize(100, 100);
    other.resize(100, 100);
    hovered.show();
    other.show();
    QWidget &active = hoveredIsActive ? hovered : other;
    active.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&active));

    // The window system reports the pointer over the window, whether it is active or not,
    // coming from elsewhere: a move to where the pointer already is would be dropped.
    QTest::mouseMove(hovered.windowHandle(), QPoint(10, 10));
    QTest::mouseMove(hovered.windowHandle(), QPoint(50, 50));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), "Hovered");
    // Both rows expect the same text, so a tip left up by one row could satisfy the next.
    QToolTip::hideText();
}

TESSARIN_TEST_MAIN(TestApplication)
#include "tst_application.moc"
