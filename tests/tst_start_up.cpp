// Start-up as the program does it: the program's own main (gen_P.cpp, built into this test
// under the name tessarinMain), run on the offscreen platform and watched through an event
// filter on the whole application, which sees every event before the program does.
#include "About.h"
#include "gen_U.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

int tessarinMain(int argc, char *argv[]);

namespace {

// What the running test does with each event of the program.
std::function<void(QObject *receiver, QEvent *event)> watch;

class Watcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        watch(receiver, event);
        return false;
    }
};

// Called by every application object as it is constructed.
void watchTheProgram()
{
    qApp->installEventFilter(new Watcher(qApp));
}

int runTheProgram()
{
    Dice = nullptr;
    char name[] = "tessarin";
    char *argv[] = {name, nullptr};
    return tessarinMain(1, argv);
}

// Runs step on each turn of the event loop until it returns true, at most `turns` times.
void onEachTurn(const std::function<bool()> &step, int turns = 1000)
{
    QTimer::singleShot(0, qApp, [step, turns] {
        if (!step() && turns > 1)
            onEachTurn(step, turns - 1);
    });
}

// Records, in order, the windows that go.
void recordEnd(QStringList &gone)
{
    QObject::connect(AboutBox, &QObject::destroyed, [&gone] { gone << "About box"; });
    QObject::connect(Dice, &QObject::destroyed, [&gone] { gone << "dice window"; });
}

bool isAboutBoxBuilt()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return AboutBox || std::any_of(windows.begin(), windows.end(), [](QWidget *window) {
               return qobject_cast<TAboutBox *>(window);
           });
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void aboutBoxIsBuiltHiddenJustAfterTheFirstFrame();
    void aboutButtonBeforeTheFirstFrameShowsTheBox();
};

void TestStartUp::initTestCase()
{
    qAddPreRoutine(watchTheProgram);
}

void TestStartUp::cleanup()
{
    watch = nullptr;
}

void TestStartUp::aboutBoxIsBuiltHiddenJustAfterTheFirstFrame()
{
    bool painted = false;
    bool builtBeforeFirstFrame = false;
    bool builtHidden = false;
    QStringList gone;
    watch = [&](QObject *receiver, QEvent *event) {
        if (painted || receiver != Dice || event->type() != QEvent::Paint)
            return;
        painted = true;
        builtBeforeFirstFrame = isAboutBoxBuilt();
        onEachTurn([&] {
            if (!AboutBox)
                return false;
            builtHidden = !AboutBox->isVisible();
            recordEnd(gone);
            Dice->close();
            return true;
        });
    };
    QCOMPARE(runTheProgram(), 0);
    QVERIFY(painted);
    QVERIFY(!builtBeforeFirstFrame);
    QVERIFY(builtHidden);
    // The About box goes first, and leaves nothing behind.
    QCOMPARE(gone, QStringList({"About box", "dice window"}));
    QVERIFY(!AboutBox);
}

void TestStartUp::aboutButtonBeforeTheFirstFrameShowsTheBox()
{
    bool painted = false;
    bool pressed = false;
    bool builtBeforePress = false;
    bool shownBeforeFirstFrame = false;
    QStringList gone;
    watch = [&](QObject *receiver, QEvent *event) {
        if (receiver == Dice && event->type() == QEvent::Paint)
            painted = true;
        // The dice window is told that it shows before it reaches the screen.
        if (pressed || receiver != Dice || event->type() != QEvent::Show)
            return;
        pressed = true;
        builtBeforePress = isAboutBoxBuilt();
        Dice->findChild<QAbstractButton *>("SpeedButton1")->click();
        shownBeforeFirstFrame = !painted && AboutBox && AboutBox->isVisible();
        if (AboutBox)
            recordEnd(gone);
        // Closing the dice window ends the program with the box open.
        QTimer::singleShot(0, Dice, &QWidget::close);
    };
    // The offscreen platform cannot raise the box, and says so.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    QCOMPARE(runTheProgram(), 0);
    QVERIFY(pressed);
    QVERIFY(!builtBeforePress);
    QVERIFY(shownBeforeFirstFrame);
    QCOMPARE(gone, QStringList({"About box", "dice window"}));
    QVERIFY(!AboutBox);
}

QTEST_APPLESS_MAIN(TestStartUp)
#include "tst_start_up.moc"
