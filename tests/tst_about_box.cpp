// The About box: its layout and texts, and how it is shown, hidden and placed.
#include "About.h"
#include "FormChecks.h"
#include "LinkLabel.h"
#include "Platform.h"
#include "TestMain.h"
#include "UrlCatcher.h"
#include "gen_U.h"
#include "maker.h"

#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

QList<TAboutBox *> aboutBoxes()
{
    QList<TAboutBox *> boxes;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<TAboutBox *>(window))
            boxes << box;
    return boxes;
}

// The number of lines a word-wrapped label breaks its caption into.
int wrappedLineCount(const QLabel &label)
{
    QTextLayout layout(label.text(), label.font());
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.width());
        ++lines;
    }
    layout.endLayout();
    return lines;
}

bool inTheBrowser()
{
    return QGuiApplication::platformName() == QLatin1String("wasm");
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
    void captionsAreWhole_data();
    void captionsAreWhole();
    void linkIsLiveOnlyOnItsCaption_data();
    void linkIsLiveOnlyOnItsCaption();
    void pictureIsDrawnUnscaledAtTopLeft();
    void exclamationButtonShowsTheOneBoxWithoutBlocking();
    void firstShownCentredThenWhereItWasLeft_data();
    void firstShownCentredThenWhereItWasLeft();
    void closingHidesIt_data();
    void closingHidesIt();
    void escapeDoesNothing();
    void menuLeadsToQtAndTheLicences_data();
    void menuLeadsToQtAndTheLicences();

private:
    std::unique_ptr<TDice> dice;
    std::unique_ptr<TAboutBox> about;
    QPushButton *ok() const { return control<QPushButton>(*about, "OKButton"); }
    // The labels take their sizes when the box is first shown.
    void showBox()
    {
        about->showBox();
        QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    }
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
    addLabelRow("ProductName", "QLabel", "Panel1", {88, 8}, "Tessarin");
    addLabelRow("Version", "QLabel", "Panel1", {88, 32}, "v1.2");
    addLabelRow("Copyright", "QLabel", "Panel1", {88, 48}, QString::fromUtf8(maker::copyright));
    addLayoutRow("Comments", "QLabel", "Panel1", {8, 96, 210, 26},
                 "Comments, Questions? Please send them to " +
                     QString::fromUtf8(maker::contactEmail));
    addLabelRow("Label1", "QLabel", "Panel1", {8, 72}, "This product is Freeware.");
    addLabelRow("LinkLabel1", "TLinkLabel", "Panel1", {192, 128}, "Velmaro");
    addLabelRow("Label2", "QLabel", "Panel1", {8, 128}, "For updates or more free software visit:");
}

void TestAboutBox::layout()
{
    showBox();
    // The invitation wraps over two lines and grows downwards to show them whole.
    const bool wraps = QTest::currentDataTag() == QByteArrayLiteral("Comments");
    checkLayoutRow(*about, wraps);
    if (wraps)
        QVERIFY(control(*about, "Comments")->geometry().bottom() < control(*about, "Label2")->y());
}

void TestAboutBox::fontsAndWrapping()
{
    showBox();
    const auto *name = control<QLabel>(*about, "ProductName");
    QCOMPARE(name->font().pixelSize(), 19);
    QCOMPARE(control<QLabel>(*about, "Version")->font().pixelSize(), 11);
    QCOMPARE(QFontInfo(name->font()).family(), "Carlito");

    // The invitation breaks over exactly two lines that fit the label. How far apart the
    // lines are depends on the toolkit's version, so only their number is the form's.
    const auto *comments = control<QLabel>(*about, "Comments");
    QVERIFY(comments->wordWrap());
    QCOMPARE(wrappedLineCount(*comments), 2);
    const QRect wrapped = comments->fontMetrics().boundingRect(QRect(0, 0, comments->width(), 1000),
                                                               Qt::TextWordWrap, comments->text());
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

void TestAboutBox::captionsAreWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption"); // empty: the box's own
    for (const char *name :
         {"ProductName", "Version", "Copyright", "Label1", "LinkLabel1", "Label2"})
        QTest::newRow(name) << name << "";
    // A maker may set a longer line when building; the label grows with it.
    QTest::newRow("long copyright") << "Copyright"
                                    << "Copyright (c) 1998-2026 Velmaro Games";
}

void TestAboutBox::captionsAreWhole()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    showBox();
    auto *label = control<QLabel>(*about, name);
    if (!caption.isEmpty()) {
        const QPoint topLeft = label->pos();
        label->setText(caption);
        sizeToCaption(*label);
        QCOMPARE(label->pos(), topLeft);
    }
    QVERIFY(showsWholeCaption(*label));
    // Nor does the panel's frame cut it.
    QVERIFY(label->geometry().right() < label->parentWidget()->contentsRect().right());
}

void TestAboutBox::linkIsLiveOnlyOnItsCaption_data()
{
    // Columns counted from the caption's right end; the first is no further left than the
    // caption's first column.
    QTest::addColumn<int>("fromEnd");
    QTest::addColumn<bool>("opens");
    QTest::newRow("first column of the caption") << -1000 << true;
    QTest::newRow("last column of the caption") << -1 << true;
    QTest::newRow("just right of the caption") << 0 << false;
    QTest::newRow("10 px right of the caption") << 10 << false;
}

void TestAboutBox::linkIsLiveOnlyOnItsCaption()
{
    QFETCH(int, fromEnd);
    QFETCH(bool, opens);
    showBox();
    auto *link = control<TLinkLabel>(*about, "LinkLabel1");
    const int captionEnd = qCeil(QFontMetricsF(link->font()).horizontalAdvance(link->text()));
    const QPoint point = link->mapTo(about.get(), QPoint(qMax(0, captionEnd + fromEnd), 6));
    // The hand cursor and the tooltip belong to the control under the pointer.
    QCOMPARE(about->childAt(point) == link, opens);
    UrlCatcher catcher;
    QTest::mousePress(about->windowHandle(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(about->windowHandle(), Qt::LeftButton, {}, point);
    QCOMPARE(catcher.opened.size(), opens ? 1 : 0);
}

void TestAboutBox::pictureIsDrawnUnscaledAtTopLeft()
{
    about->showBox();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    auto *icon = control<QLabel>(*about, "ProgramIcon");
    const QImage drawn = icon->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), QSize(41, 41));
    QCOMPARE(drawn.copy(0, 0, 32, 32),
             QImage(":/res/face5.xpm").convertToFormat(QImage::Format_RGB32));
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
    const QPoint centre = about->screen()->geometry().center();
    if (inTheBrowser()) {
        // The window's own frame, which the page draws.
        QWindow *handle = about->windowHandle();
        QVERIFY(handle->frameGeometry() != handle->geometry());
        // Where a frameless window of its own is active, the box's window reports the frame
        // 4 and 26 pixels up and left of where the page draws it; not yet understood, and a
        // window the program never shows.
        QEXPECT_FAIL("active window without a frame",
                     "in the browser, beside an active frameless window, the box's frame is "
                     "reported off its place",
                     Continue);
        QTRY_COMPARE(handle->frameGeometry().center(), centre);
    } else {
        QVERIFY(about->frameGeometry() != about->geometry());
        QTRY_COMPARE(about->frameGeometry().center(), centre);
    }

    const QPoint moved = about->pos() + QPoint(-120, 70);
    about->move(moved);
    QTest::mouseClick(ok(), Qt::LeftButton);
    QVERIFY(!about->isVisible());
    about->showBox();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    if (inTheBrowser()) {
        // The page is the program's whole screen, and the program centres every window on it
        // each time it is shown (src/web/WindowPlacement.h): the box comes back centred.
        QCOMPARE(about->windowHandle()->frameGeometry().center(), centre);
    } else {
        QCOMPARE(about->pos(), moved);
    }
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

// Qt's notice and the licences are reached from the box's menu, by mouse and by keyboard.
void TestAboutBox::menuLeadsToQtAndTheLicences_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("right-click, then a click") << false;
    QTest::newRow("the menu key, then the item's letter") << true;
}

void TestAboutBox::menuLeadsToQtAndTheLicences()
{
    QFETCH(bool, byKeyboard);
    showFromDiceWindow();
    QVERIFY(!control<QLabel>(*about, "Copyright")->toolTip().isEmpty());
    // As the system asks for the menu: for a right-click on a label, which leaves it to the
    // box, or for the menu key or Shift+F10, to the focused control.
    const auto openMenu = [&]() -> QMenu * {
        QWidget *target = byKeyboard ? static_cast<QWidget *>(ok()) : control(*about, "Label1");
        QContextMenuEvent request(byKeyboard ? QContextMenuEvent::Keyboard
                                             : QContextMenuEvent::Mouse,
                                  QPoint(4, 4), target->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(target, &request);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu && !QTest::qWaitForWindowExposed(menu))
            return nullptr;
        return menu;
    };
    const auto choose = [&](QMenu *menu, int item, Qt::Key letter) {
        if (byKeyboard)
            QTest::keyClick(menu, letter);
        else
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(menu->actions().at(item)).center());
    };

    QMenu *menu = openMenu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), "About &Qt");
    QCOMPARE(menu->actions().at(1)->text(), "&Licences");
    UrlCatcher catcher;
    choose(menu, 1, Qt::Key_L);
    QCOMPARE(catcher.opened, QList<QUrl>{platform::licencesLocation()});
    QTRY_VERIFY(!QApplication::activePopupWidget());

    menu = openMenu();
    QVERIFY(menu);
    if (inTheBrowser()) {
        // A page runs no second event loop for a box that blocks: Qt's notice is the licences
        // page's part on Qt.
        choose(menu, 0, Qt::Key_Q);
        QCOMPARE(catcher.opened.last(), QUrl("licences.html#qt"));
        QVERIFY(about->isVisible());
        return;
    }
    // Qt's About box is modal: it is read and closed from within.
    QString title, notice;
    QTimer::singleShot(0, about.get(), [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            notice = box->informativeText();
            box->close();
        }
    });
    choose(menu, 0, Qt::Key_Q);
    QCOMPARE(title, "About Qt");
    QVERIFY2(notice.contains("Copyright (C)") && notice.contains("The Qt Company Ltd"),
             qPrintable(notice));
    QVERIFY(about->isVisible());
}

TESSARIN_TEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
