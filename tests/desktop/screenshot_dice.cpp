// Shows the real dice window for screenshots: two dice rolled from a fixed random state,
// with the standard palette or a dark one, and with --about the About box as well.
// dist/screenshot.sh captures it under Xvfb.
// Usage: screenshot_dice [--dark] [--about] [--state N]
#include "About.h"
#include "Application.h"
#include "dice_roll.h"
#include "gen_U.h"

#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

// The usual dark palette for the Fusion style.
QPalette darkPalette()
{
    const QColor window(0x35, 0x35, 0x35), base(0x24, 0x24, 0x24), text(0xef, 0xef, 0xef),
        disabled(0x7f, 0x7f, 0x7f);
    QPalette dark;
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Light, window.lighter(150));
    dark.setColor(QPalette::Midlight, window.lighter(125));
    dark.setColor(QPalette::Mid, window.darker(125));
    dark.setColor(QPalette::Dark, window.darker(200));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x2a, 0x82, 0xda));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabled);
    return dark;
}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains("--dark"))
        QApplication::setPalette(darkPalette());
    const auto stateAt = args.indexOf("--state");
    const std::uint32_t state =
        stateAt > 0 && stateAt + 1 < args.size() ? args.at(stateAt + 1).toUInt() : 13u;

    auto dice = std::make_unique<TDice>();
    Dice = dice.get();
    auto aboutBox = std::make_unique<TAboutBox>();
    AboutBox = aboutBox.get();
    dice->findChild<QRadioButton *>("no2")->setChecked(true);
    dice_roll::setRandomState(state);
    dice->findChild<QPushButton *>("Roll")->click();
    dice->show();
    if (args.contains("--about"))
        aboutBox->showBox();
    return QApplication::exec();
}
