#include "About.h"

#include "Accessibility.h"
#include "AutoSize.h"
#include "CrispPictures.h"
#include "DialogKeys.h"
#include "FormFit.h"
#include "FormFont.h"
#include "Pictures.h"
#include "Platform.h"
#include "maker.h"
#include "ui_TABOUTBOX.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QIconEngine>
#include <QMenu>
#include <QScreen>
#include <QWindow>

TAboutBox *AboutBox = nullptr;

namespace {

// An icon without pictures. A window that has it asks the window manager for no icon at
// all, where an empty icon would fall back to the program icon.
class NoPictures : public QIconEngine {
public:
    void paint(QPainter *, const QRect &, QIcon::Mode, QIcon::State) override {}
    QPixmap pixmap(const QSize &, QIcon::Mode, QIcon::State) override { return {}; }
    QSize actualSize(const QSize &, QIcon::Mode, QIcon::State) override { return {}; }
    bool isNull() override { return false; }
    QIconEngine *clone() const override { return new NoPictures; }
};

} // namespace

// A dialog frame: a title and a close button, no minimise or maximise button. The window
// menu is left to the system: on Windows a dialog without one has no title-bar icon either.
TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TAboutBox>())
{
    accessibility::install();
    ui->setupUi(this);
    new CrispPictures(this, {ui->ProgramIcon});
    setFont(formFont(11));
    ui->ProductName->setFont(formFont(19));
    ui->Copyright->setText(QString::fromUtf8(maker::copyright));
    // Qt's notice and the licences are in the box's menu, which leaves the box as it is; this
    // tells the mouse, and a screen reader, where.
    //: Tooltip of the About box's copyright line. A right-click on the box (or the menu key)
    //: opens a menu with Qt's About box and the licences.
    ui->Copyright->setToolTip(tr("Right-click for the licences of Tessarin and of Qt"));
    //: A line of the About box, wrapped over two lines about 210 pixels wide; %1 is the
    //: maker's e-mail address.
    ui->Comments->setText(tr("Comments, Questions? Please send them to %1")
                              .arg(QString::fromUtf8(maker::contactEmail)));
    ui->LinkLabel1->setLinkTo(QString::fromUtf8(maker::webAddress));
    ui->LinkLabel1->setToolTip(ui->LinkLabel1->linkTo());
    setFixedSize(size());
    // A dialog frame carries no icon.
    setWindowIcon(QIcon(new NoPictures));
    // Closing the box only hides it; the program ends with the dice window.
    setAttribute(Qt::WA_QuitOnClose, false);
    new DialogKeys(this, {ui->OKButton, ui->Panel1});
    ui->OKButton->setFocus();
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::showEvent(QShowEvent *event)
{
    fitCaptions();
    QDialog::showEvent(event);
}

// The captions are measured when the box is first shown, not at start-up: measuring shapes
// them in two more fonts, which the hidden box does not need yet.
void TAboutBox::fitCaptions()
{
    if (captionsFitted)
        return;
    form_fit::makeRoomForCaptions(*this);
    form_fit::mirrorIfRightToLeft(*this);
    sizeLabelsToCaptions();
    captionsFitted = true;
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
    const bool firstShowing = !placed;
    if (firstShowing) {
        fitCaptions();
        // Centred on the screen of the window the user is working in. The box's own
        // frame is known only once it is on the screen; until then the frame of that
        // window, drawn by the same window manager, stands in for it.
        const QWidget *active = QApplication::activeWindow();
        QScreen *screen = active ? active->screen() : QGuiApplication::primaryScreen();
        assumedFrame = active ? active->windowHandle()->frameMargins() : QMargins();
        centreOn(screen, assumedFrame);
        placed = true;
    }
    show();
    if (firstShowing)
        windowHandle()->installEventFilter(this);
    raise();
    activateWindow();
}

void TAboutBox::centreOn(const QScreen *screen, const QMargins &frame)
{
    QRect centred(QPoint(), size().grownBy(frame));
    centred.moveCenter(screen->geometry().center());
    move(centred.topLeft());
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        watched->removeEventFilter(this);
        // Shown, the box knows its own frame: centre it again if that one differs.
        if (windowHandle()->frameMargins() != assumedFrame)
            centreOn(screen(), windowHandle()->frameMargins());
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::OKButtonClick()
{
    close();
}

QMenu *TAboutBox::createContextMenu()
{
    auto *menu = new QMenu(this);
    //: An item of the About box's menu: opens Qt's own About box, which gives Qt's copyright
    //: and licence. "Qt" is a name, not translated.
    menu->addAction(tr("About &Qt"), this, &TAboutBox::showAboutQt);
    //: An item of the About box's menu: opens the file of the licences of Tessarin and of
    //: the libraries it carries.
    menu->addAction(tr("&Licences"), this, &TAboutBox::showLicences);
    return menu;
}

// Opened without blocking, as the box itself: the dice window stays live.
void TAboutBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TAboutBox::showAboutQt()
{
    platform::showAboutQt(this);
}

void TAboutBox::showLicences()
{
    platform::openUrl(platform::licencesLocation());
}
