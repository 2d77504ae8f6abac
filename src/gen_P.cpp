// The program: creates the dice window and the hidden About box, then runs until
// the dice window is closed.
#include "About.h"
#include "Application.h"
#include "SessionBusCheck.h"
#include "gen_U.h"

#include <memory>

int main(int argc, char *argv[])
{
    // Before Qt can connect to a bus that would never answer.
    session_bus::startWithoutSilentBuses(argv[0]);
    Application app(argc, argv);
    endOnSessionSignals();
    // Declared in creation order, so the About box goes first at the end.
    std::unique_ptr<TDice> dice;
    std::unique_ptr<TAboutBox> aboutBox;
    return app.run([&] {
        dice = std::make_unique<TDice>();
        Dice = dice.get();
        aboutBox = std::make_unique<TAboutBox>();
        AboutBox = aboutBox.get();
        dice->show();
    });
}
