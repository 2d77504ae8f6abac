// The About box: its layout and texts, and how it is shown, hidden and placed.
#include "About.h"
#include "FormChecks.h"
#include "LinkLabel.h"
#include "TestMain.h"
#include "gen_U.h"
#include "maker.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {

QList<TAboutBox *> aboutBoxes()
{
    QList<TAboutBox *> boxes;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<TAboutBox *>(window))
            boxes << box;
    return boxes;
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowSettings();
    void layout_data();
    void layout();
    void fontsAndWrapping();
    void pictureIsDrawnUnscaledAtTopLeft();
    void exclamationButtonShowsTheOneBoxWithoutBlocking();
    void firstShownCentredThenWhereItWasLeft_data();
    void firstShownCentredThenWhereItWasLeft();
    void closingHidesIt_data();
    void closingHidesIt();
    void escapeDoesNothing();

private:
    std::unique_ptr<TDice> dice;
    std::unique_ptr<TAboutBox> about;
    QPushButton *ok() const { return control<QPushButton>(*about, "OKButton"); }
    void showFromDiceWindow()
    {
        QTest::mouseClick(control<QToolButton>(*dice, "SpeedButton1"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    }
};

void TestAboutBox::init()
{
    dice = std::make_unique<TDice>();
    Dice = dice.get();
    about = std::make_unique<TAboutBox>();
    AboutBox = about.get();
    dice->show();
    QVERIFY(QTest::qWaitForWindowActive(dice.get()));
}

void TestAboutBox::cleanup()
{
    AboutBox = nullptr;
    Dice = nullptr;
    about.reset();
    dice.reset();
}

void TestAboutBox::windowSettings()
{
    QVERIFY(!about->isVisible());
    QCOMPARE(about->windowTitle(), "About");
    QCOMPARE(about->size(), QSize(298, 213));
    QCOMPARE(about->minimumSize(), about->maximumSize());
    const Qt::WindowFlags flags = about->windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // A dialog frame shows no icon; an empty one would fall back to the program icon.
    QVERIFY(about->windowIcon().pixmap(32).isNull());
    QVERIFY(!about->isModal());
    QVERIFY(!about->testAttribute(Qt::WA_DeleteOnClose));
    // Closing the box must never be what ends the program.
    QVERIFY(!about->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(ok()->isDefault());
}

void TestAboutBox::layout_data()
{
    addLayoutColumns();
    addLayoutRow("OKButton", "QPushButton", "AboutBox", {111, 180, 75, 25}, "OK");
    addLayoutRow("Panel1", "QFrame", "AboutBox", {8, 8, 281, 161});
    addLayoutRow("ProgramIcon", "QLabel", "Panel1", {40, 16, 41, 41});
    addLayoutRow("ProductName", "QLabel", "Panel1", {88, 8, 92, 24}, "Tessarin");
    addLayoutRow("Version", "QLabel", "Panel1", {88, 32, 21, 13}, "v1.2");
    addLayoutRow("Copyright", "QLabel", "Panel1", {88, 48, 142, 13},
                 QString::fromUtf8(maker::copyright));
    addLayoutRow("Comments", "QLabel", "Panel1", {8, 96, 210, 26},
                 "Comments, Questions? Please send them to " +
                     QString::fromUtf8(maker::contactEmail));
    addLayoutRow("Label1", "QLabel", "Panel1", {8, 72, 119, 13}, "This product is Freeware.");
    addLayoutRow("LinkLabel1", "TLinkLabel", "Panel1", {192, 128, 52, 13}, "Velmaro");
    addLayoutRow("Label2", "QLabel", "Panel1", {8, 128, 182, 13},
                 "For updates or more free software visit:");
}

void TestAboutBox::layout()
{
    // The invitation wraps over two lines and grows downwards to show them whole.
    const bool wraps = QTest::currentDataTag() == QByteArrayLiteral("Comments");
    checkLayoutRow(*about, wraps);
    if (wraps)
        QVERIFY(control(*about, "Comments")->geometry().bottom() < control(*about, "Label2")->y());
}

void TestAboutBox::fontsAndWrapping()
{
    const auto *name = control<QLabel>(*about, "ProductName");
    QCOMPARE(name->font().pixelSize(), 19);
    QCOMPARE(control<QLabel>(*about, "Version")->font().pixelSize(), 11);
    QCOMPARE(QFontInfo(name->font()).family(), "Carlito");

    // Every one-line caption fits its label.
    for (const char *labelName :
         {"ProductName", "Version", "Copyright", "Label1", "LinkLabel1", "Label2"}) {
        const auto *label = control<QLabel>(*about, labelName);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 labelName);
        QVERIFY2(label->fontMetrics().height() <= label->height(), labelName);
    }
    // The invitation breaks over exactly two lines that fit the label.
    const auto *comments = control<QLabel>(*about, "Comments");
    QVERIFY(comments->wordWrap());
    const QRect wrapped = comments->fontMetrics().boundingRect(QRect(0, 0, comments->width(), 1000),
                                                               Qt::TextWordWrap, comments->text());
    QCOMPARE(wrapped.height(), 2 * comments->fontMetrics().lineSpacing());
    QVERIFY(wrapped.height() <= comments->height());

    // The link and its line do not overlap.
    QVERIFY(control(*about, "Label2")->x() +
                control<QLabel>(*about, "Label2")
                    ->fontMetrics()
                    .horizontalAdvance(control<QLabel>(*about, "Label2")->text()) <
            control(*about, "LinkLabel1")->x());

    auto *link = control<TLinkLabel>(*about, "LinkLabel1");
    QCOMPARE(link->linkTo(), QString::fromUtf8(maker::webAddress));
    QCOMPARE(link->toolTip(), QString::fromUtf8(maker::webAddress));
    QCOMPARE(link->toolTipDuration(), 2500);
    QCOMPARE(link->linkColor(), QColor(Qt::blue));
    QVERIFY(link->font().underline());
}

void TestAboutBox::pictureIsDrawnUnscaledAtTopLeft()
{
    about->showBox();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    auto *icon = control<QLabel>(*about, "ProgramIcon");
    const QImage drawn = icon->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), QSize(41, 41));
    QCOMPARE(drawn.copy(0, 0, 32, 32), QImage(":/face5.ico").convertToFormat(QImage::Format_RGB32));
    const QRgb panel = about->palette().color(QPalette::Window).rgb();
    for (int i = 0; i < 41; ++i) {
        QCOMPARE(drawn.pixel(40, i), panel);
        QCOMPARE(drawn.pixel(i, 40), panel);
    }
}

void TestAboutBox::exclamationButtonShowsTheOneBoxWithoutBlocking()
{
    showFromDiceWindow();
    QVERIFY(about->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(QApplication::focusWidget(), ok());

    // The dice window stays usable, and "!" again brings back the same box.
    QTest::mouseClick(control<QPushButton>(*dice, "Roll"), Qt::LeftButton);
    QVERIFY(!control<QLineEdit>(*dice, "Edit1")->text().isEmpty());
    showFromDiceWindow();
    QCOMPARE(aboutBoxes(), QList<TAboutBox *>{about.get()});
}

void TestAboutBox::firstShownCentredThenWhereItWasLeft_data()
{
    QTest::addColumn<bool>("activeWindowFramed");
    // The active window's frame stands in for the box's own until the box is shown.
    QTest::newRow("active window framed like the box") << true;
    QTest::newRow("active window without a frame") << false;
}

void TestAboutBox::firstShownCentredThenWhereItWasLeft()
{
    QFETCH(bool, activeWindowFramed);
    QWidget frameless(nullptr, Qt::FramelessWindowHint);
    if (!activeWindowFramed) {
        frameless.show();
        frameless.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frameless));
    }
    about->showBox();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    // The whole window is centred, frame included.
    QVERIFY(about->frameGeometry() != about->geometry());
    QTRY_COMPARE(about->frameGeometry().center(), about->screen()->geometry().center());

    const QPoint moved = about->pos() + QPoint(-120, 70);
    about->move(moved);
    QTest::mouseClick(ok(), Qt::LeftButton);
    QVERIFY(!about->isVisible());
    about->showBox();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    QCOMPARE(about->pos(), moved);
}

void TestAboutBox::closingHidesIt_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Enter on OK") << "enter";
    QTest::newRow("Enter on the panel") << "enter-panel";
    QTest::newRow("title bar close") << "close";
}

void TestAboutBox::closingHidesIt()
{
    QFETCH(QString, how);
    showFromDiceWindow();
    if (how == "click") {
        QTest::mouseClick(ok(), Qt::LeftButton);
    } else if (how == "enter") {
        QTest::keyClick(ok(), Qt::Key_Return);
    } else if (how == "enter-panel") {
        QTest::keyClick(ok(), Qt::Key_Down); // the arrows reach the panel
        QCOMPARE(QApplication::focusWidget(), control(*about, "Panel1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else {
        about->close();
    }
    QVERIFY(!about->isVisible());
    QCOMPARE(aboutBoxes(), QList<TAboutBox *>{about.get()});
    QVERIFY(dice->isVisible());

    showFromDiceWindow();
    QVERIFY(about->isVisible());
}

void TestAboutBox::escapeDoesNothing()
{
    showFromDiceWindow();
    QTest::keyClick(ok(), Qt::Key_Escape);
    QVERIFY(about->isVisible());
    QTest::keyClick(ok(), Qt::Key_Tab); // the only tab stop
    QCOMPARE(QApplication::focusWidget(), ok());
}

TESSARIN_TEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
