#include "gen_U.h"

#include "About.h"
#include "Accessibility.h"
#include "AutoSize.h"
#include "CrispPictures.h"
#include "DialogKeys.h"
#include "FormFit.h"
#include "FormFont.h"
#include "Pictures.h"
#include "dice_roll.h"
#include "ui_TDICE.h"

#include <QStringEncoder>

#include <array>

TDice *Dice = nullptr;

using dice_roll::Die;

// Binds the roll's view of the dice to this window's controls.
class DiceWindowView : public dice_roll::DiceView {
public:
    explicit DiceWindowView(Ui::TDice &ui)
        : ui(ui), firstFaces{ui.d1, ui.d2, ui.d3, ui.d4, ui.d5, ui.d6}, secondFaces{ui.dd1, ui.dd2,
                                                                                    ui.dd3, ui.dd4,
                                                                                    ui.dd5, ui.dd6}
    {
    }

    bool oneDieChecked() const override { return ui.no1->isChecked(); }
    bool twoDiceChecked() const override { return ui.no2->isChecked(); }

    void setDieText(Die die, const std::string &text) override
    {
        edit(die)->setText(QString::fromStdString(text));
    }
    // The box's exact text, in UTF-8. Each lone surrogate, which UTF-8 cannot carry, becomes
    // the replacement character, so that the roll never takes "2" and a lone surrogate for the
    // face "2": QString::toStdString() drops it under Qt 6.11, where earlier versions wrote a
    // '?'. Stateless, the encoder holds back no high surrogate for a next call that never comes.
    std::string dieText(Die die) const override
    {
        QStringEncoder toUtf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QByteArray text = toUtf8.encode(edit(die)->text());
        return text.toStdString();
    }

    void setTotalCaption(const std::string &caption) override
    {
        // The total keeps the edge it starts from and grows with its caption.
        ui.Total->setText(QString::fromStdString(caption));
        sizeToCaption(*ui.Total);
        // A bare number means little to a screen reader user; say what it is.
        //: Spoken name of the number between the two dice pictures; %1 is that number.
        ui.Total->setAccessibleName(TDice::tr("Total: %1").arg(ui.Total->text()));
    }
    void setTotalVisible(bool visible) override { ui.Total->setVisible(visible); }

    void setFaceVisible(Die die, int face, bool visible) override
    {
        const auto &faces = die == Die::First ? firstFaces : secondFaces;
        faces.at(face - 1)->setVisible(visible);
    }

private:
    QLineEdit *edit(Die die) const { return die == Die::First ? ui.Edit1 : ui.Edit2; }

    Ui::TDice &ui;
    const std::array<QLabel *, 6> firstFaces;
    const std::array<QLabel *, 6> secondFaces;
};

TDice::TDice(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TDice>())
{
    accessibility::install();
    ui->setupUi(this);
    new CrispPictures(this, {ui->d1, ui->d2, ui->d3, ui->d4, ui->d5, ui->d6, ui->dd1, ui->dd2,
                             ui->dd3, ui->dd4, ui->dd5, ui->dd6});
    view = std::make_unique<DiceWindowView>(*ui);
    setFont(formFont(11));
    form_fit::makeRoomForCaptions(*this);
    form_fit::mirrorIfRightToLeft(*this);
    for (QLabel *label : {ui->Label1, ui->Label2})
        sizeToCaption(*label);
    setFixedSize(size());
    // Opens where the form places it; a window manager may still choose otherwise.
    move(366, 239);
    new DialogKeys(this, {ui->Edit1, ui->Roll, ui->Panel1, ui->Edit2, ui->no_Dice, ui->no1, ui->no2,
                          ui->Panel2, ui->Panel4});
    ui->Edit1->setFocus();
    FormCreate();
}

TDice::~TDice() = default;

void TDice::RollClick()
{
    dice_roll::roll(*view);
}

void TDice::FormCreate()
{
    dice_roll::seed();
}

void TDice::SpeedButton1Click()
{
    if (AboutBox)
        AboutBox->showBox();
}
