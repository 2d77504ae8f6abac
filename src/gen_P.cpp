// The program: creates the dice window and the hidden About box, then runs until
// the dice window is closed.
#include "About.h"
#include "Application.h"
#include "Platform.h"
#include "gen_U.h"

#include <memory>

int main(int argc, char *argv[])
{
    platform::beforeApplication(argv[0]);
    Application app(argc, argv);
    platform::endWithSession();
    // Declared in creation order, so the About box goes first at the end.
    std::unique_ptr<TDice> dice;
    std::unique_ptr<TAboutBox> aboutBox;
    return app.run([&] {
        dice = std::make_unique<TDice>();
        Dice = dice.get();
        aboutBox = std::make_unique<TAboutBox>();
        AboutBox = aboutBox.get();
        dice->setWindowState(platform::startWindowState());
        dice->show();
    });
}
