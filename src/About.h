// The About box: names the program and its maker and links to the maker's web page.
#pragma once

#include <QDialog>

#include <memory>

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

public slots:
    void OKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void sizeLabelsToCaptions();

    std::unique_ptr<Ui::TAboutBox> ui;
    bool placed = false;
    bool labelsSized = false;
};

// The one About box, created hidden at start-up.
extern TAboutBox *AboutBox;
