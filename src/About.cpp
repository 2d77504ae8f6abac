#include "About.h"

#include "Accessibility.h"
#include "AutoSize.h"
#include "CrispPictures.h"
#include "DialogKeys.h"
#include "FormFont.h"
#include "maker.h"
#include "ui_TABOUTBOX.h"

#include <QApplication>
#include <QScreen>

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TAboutBox>())
{
    accessibility::install();
    ui->setupUi(this);
    new CrispPictures(this, {ui->ProgramIcon});
    setFont(formFont(11));
    ui->ProductName->setFont(formFont(19));
    ui->Copyright->setText(QString::fromUtf8(maker::copyright));
    ui->Comments->setText(QStringLiteral("Comments, Questions? Please send them to ") +
                          QString::fromUtf8(maker::contactEmail));
    ui->LinkLabel1->setLinkTo(QString::fromUtf8(maker::webAddress));
    ui->LinkLabel1->setToolTip(ui->LinkLabel1->linkTo());
    setFixedSize(size());
    // Closing the box only hides it; the program ends with the dice window.
    setAttribute(Qt::WA_QuitOnClose, false);
    new DialogKeys(this, {ui->OKButton, ui->Panel1});
    ui->OKButton->setFocus();
}

TAboutBox::~TAboutBox() = default;

// The labels are measured when the box is first shown, not at start-up: measuring shapes
// the captions in two more fonts, which the hidden box does not need yet.
void TAboutBox::showEvent(QShowEvent *event)
{
    if (!labelsSized) {
        sizeLabelsToCaptions();
        labelsSized = true;
    }
    QDialog::showEvent(event);
}

void TAboutBox::sizeLabelsToCaptions()
{
    // Each one-line label is as large as its caption, so the link is live only on its words.
    for (QLabel *label : std::initializer_list<QLabel *>{
             ui->ProductName, ui->Version, ui->Copyright, ui->Label1, ui->LinkLabel1, ui->Label2})
        sizeToCaption(*label);
    // Wrapped over two lines, the invitation keeps its width and grows downwards.
    ui->Comments->resize(ui->Comments->width(),
                         ui->Comments->heightForWidth(ui->Comments->width()));
}

void TAboutBox::showBox()
{
    if (!placed) {
        // Centred on the screen of the window the user is working in.
        const QWidget *active = QApplication::activeWindow();
        QScreen *screen = active ? active->screen() : QGuiApplication::primaryScreen();
        QRect centred(QPoint(), size());
        centred.moveCenter(screen->geometry().center());
        move(centred.topLeft());
        placed = true;
    }
    show();
    raise();
    activateWindow();
}

void TAboutBox::OKButtonClick()
{
    close();
}
