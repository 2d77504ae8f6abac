// The dice window: the program's main window.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TDice;
}
class DiceWindowView;

class TDice : public QWidget {
    Q_OBJECT

public:
    explicit TDice(QWidget *parent = nullptr);
    ~TDice() override;

public slots:
    void RollClick();
    void FormCreate();
    void SpeedButton1Click();

private:
    std::unique_ptr<Ui::TDice> ui;
    std::unique_ptr<DiceWindowView> view;
};

// The one dice window, set at start-up.
extern TDice *Dice;
