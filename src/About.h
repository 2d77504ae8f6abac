// The About box: names the program and its maker and links to the maker's web page.
#pragma once

#include <QDialog>
#include <QMargins>

#include <memory>

class QMenu;
class QScreen;

namespace Ui {
class TAboutBox;
}

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

    // Shows the box without blocking the other windows, or brings it to the front if it
    // is already shown. The first showing centres it on the screen; later ones keep the
    // place where it was left.
    void showBox();

    // The box's menu, which a right-click or the menu key opens: Qt's own About box, with Qt's
    // copyright, and the licences the program came with. The caller owns it.
    QMenu *createContextMenu();

public slots:
    void OKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showAboutQt();
    void showLicences();
    void fitCaptions();
    void sizeLabelsToCaptions();
    // Moves the box so that its frame, of the given margins, is centred on the screen.
    void centreOn(const QScreen *screen, const QMargins &frame);

    std::unique_ptr<Ui::TAboutBox> ui;
    bool placed = false;
    bool captionsFitted = false;
    QMargins assumedFrame;
};

// The one About box, created hidden just after the dice window's first frame.
extern TAboutBox *AboutBox;
