// A whole session of the program for the leak check: starts as the program does, rolls
// a thousand times with one die and a thousand with two, opens and closes the About box
// a hundred times, then closes the dice window so that the program ends on its own.
// Exits with 0 when every step did what it should.
#include "About.h"
#include "Application.h"
#include "WindowControls.h"
#include "dice_roll.h"
#include "gen_U.h"

#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

bool fail(const char *what)
{
    std::fprintf(stderr, "memcheck_run: %s\n", what);
    return false;
}

bool session(TDice &dice, TAboutBox &about)
{
    const WindowControls controls(dice);
    dice_roll::setRandomState(43'200'000);
    for (QRadioButton *mode : {controls.no1, controls.no2}) {
        mode->click();
        for (int i = 0; i < 1000; ++i) {
            controls.roll->click();
            const ShownDice shown = controls.shown();
            if (shown.firstFaces != shown.first || shown.secondFaces != shown.second ||
                shown.first.isEmpty())
                return fail("a roll showed the wrong faces");
            if (i % 100 == 0)
                QCoreApplication::processEvents();
        }
    }

    auto *ok = about.findChild<QPushButton *>(QStringLiteral("OKButton"));
    auto *aboutButton = dice.findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"));
    if (!ok || !aboutButton)
        return fail("no About button or no OK button");
    for (int i = 0; i < 100; ++i) {
        aboutButton->click();
        QCoreApplication::processEvents();
        if (!about.isVisible())
            return fail("the About box did not open");
        ok->click();
        QCoreApplication::processEvents();
        if (about.isVisible())
            return fail("the About box did not close");
    }
    return true;
}

// The offscreen platform cannot raise a window and says so each time the About box
// is shown; that is no fault of ours.
QtMessageHandler previousHandler = nullptr;

void quietAboutRaise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != QLatin1String("This plugin does not support raise()"))
        previousHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(quietAboutRaise);
    Application app(argc, argv);
    // Created and destroyed as the program does.
    std::unique_ptr<TDice> dice;
    std::unique_ptr<TAboutBox> aboutBox;
    bool passed = false;
    const int code = app.run([&] {
        dice = std::make_unique<TDice>();
        Dice = dice.get();
        aboutBox = std::make_unique<TAboutBox>();
        AboutBox = aboutBox.get();
        dice->show();
        QTimer::singleShot(0, dice.get(), [&] {
            passed = session(*dice, *aboutBox);
            dice->close();
        });
    });
    return code == 0 && passed ? 0 : 1;
}
