// The program: shows the dice window, builds the hidden About box once that window's first
// frame is drawn, then runs until the dice window is closed.
#include "About.h"
#include "Application.h"
#include "Platform.h"
#include "gen_U.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTimer>

#include <memory>

namespace {

// Owns the hidden About box. The dice window's first frame does not need it, so it is built
// just after that frame has been drawn. A press on "!" comes before the click that shows the
// box, from the mouse, the keyboard or a screen reader, so one before then builds it at once.
// As during start-up, an exception while building it is shown and ends the program with
// exit code 1.
class AboutBoxAfterFirstFrame : public QObject {
public:
    AboutBoxAfterFirstFrame(Application &app, TDice &dice) : app(app)
    {
        dice.installEventFilter(this);
        if (auto *about = dice.findChild<QAbstractButton *>(QStringLiteral("SpeedButton1")))
            connect(about, &QAbstractButton::pressed, this, &AboutBoxAfterFirstFrame::build);
    }
    ~AboutBoxAfterFirstFrame() override { AboutBox = nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Runs once the frame being painted has gone to the screen.
            QTimer::singleShot(0, this, &AboutBoxAfterFirstFrame::build);
        }
        return false;
    }

private:
    void build()
    {
        if (box)
            return;
        try {
            box = std::make_unique<TAboutBox>();
            AboutBox = box.get();
        } catch (const Abort &) {
            app.exit(1);
        } catch (const std::exception &error) {
            app.showException(error);
            app.exit(1);
        }
    }

    Application &app;
    std::unique_ptr<TAboutBox> box;
};

} // namespace

int main(int argc, char *argv[])
{
    platform::beforeApplication(argv[0]);
    Application app(argc, argv);
    platform::endWithSession();
    platform::prepareWindows();
    // Declared in creation order, so the About box goes first at the end.
    std::unique_ptr<TDice> dice;
    std::unique_ptr<AboutBoxAfterFirstFrame> aboutBox;
    return app.run([&] {
        dice = std::make_unique<TDice>();
        Dice = dice.get();
        aboutBox = std::make_unique<AboutBoxAfterFirstFrame>(app, *dice);
        dice->setWindowState(platform::startWindowState());
        dice->show();
    });
}
