// The dice window on real widgets: layout, rolls through the Roll button, keyboard.
#include "FormChecks.h"
#include "TestMain.h"
#include "WindowControls.h"
#include "dice_roll.h"
#include "gen_U.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

// Drives a real TDice window through its widgets and compares what it shows with fixed
// expectations. Each test function, and each data row of one, gets a new window: init builds,
// shows and activates it, and cleanup destroys it. Tests that roll first put the random generator
// in a known state, then click Roll or send a key, and read the result back through WindowControls
// or by looking widgets up by object name. That state must be set after the window exists, because
// creating the window seeds the generator itself.
class TestDiceWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowSettings();
    void layout_data();
    void layout();
    void captionsFitTheirControls();
    void initialState();
    void rolls_data();
    void rolls();
    void oneDieAfterTwoDice();
    void checkingARadioButtonChangesNothingUntilTheNextRoll();
    void typedTextStaysUntilTheNextRoll();
    void facesAreDrawnUnscaledAtTopLeft();
    void keyboard_data();
    void keyboard();
    void tabIntoAnEditBoxSelectsItsText();
    void aboutTooltip();

private:
    // Owned from init to cleanup. window(), roll() and radio() dereference it or search inside it,
    // so they may only be called between the two.
    std::unique_ptr<TDice> dice;
    QWidget &window() { return *dice; }
    QAbstractButton *roll() { return control<QPushButton>(window(), "Roll"); }
    // Takes the number of dice, not an index: radio(2) looks up the object named "no2". The
    // parameter hides the member of the same name, which is reached here through window().
    QRadioButton *radio(int dice)
    {
        return control<QRadioButton>(window(), "no" + QString::number(dice));
    }
};

void TestDiceWindow::init()
{
    // No seed from the clock can be this large: creating the window must seed.
    dice_roll::setRandomState(0xFFFF'FFFF);
    dice = std::make_unique<TDice>();
    // Holds only if the constructor replaced the value set above, which is far beyond a day's
    // milliseconds.
    QVERIFY(dice_roll::randomState() < dice_roll::millisecondsPerDay);
    dice->show();
    // The focus and key tests compare QApplication::focusWidget(), which is only meaningful in an
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(dice.get()));
}

void TestDiceWindow::cleanup()
{
    // Runs after every data row as well, so no text, checked button or focus is carried over to
    // the next one.
    dice.reset();
}

void TestDiceWindow::windowSettings()
{
    QCOMPARE(window().windowTitle(), "Tessarin");
    QCOMPARE(window().size(), QSize(177, 122));
    if (QGuiApplication::platformName() == "wasm") {
        // The browser has no desktop to place windows on: the program centres each on the page,
        // frame included, wherever the form would have it. The frame is the window's own, which
        // the page draws.
        // Once the window is up, when the page has laid its frame out.
        const QWindow &handle = *window().windowHandle();
        QVERIFY(handle.frameGeometry() != window().geometry());
        // The frame's size is read once here. The wait below re-reads only the window's frame, so
        // it allows for a late move but not for a frame that changes size in the meantime.
        QRect centred(QPoint(), handle.frameGeometry().size());
        centred.moveCenter(window().screen()->geometry().center());
        QTRY_COMPARE(handle.frameGeometry(), centred);
    } else {
        // For a top-level window pos() is the corner of the frame, while size() leaves the frame
        // out.
        QCOMPARE(window().pos(), QPoint(366, 239));
    }
    // Not resizable by dragging the frame.
    QCOMPARE(window().minimumSize(), QSize(177, 122));
    QCOMPARE(window().maximumSize(), QSize(177, 122));
    const Qt::WindowFlags flags = window().windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    // The maximize button is expected even though the fixed size leaves nothing to maximize to.
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(window().font().family(), "Carlito");
    QCOMPARE(window().font().pixelSize(), 11);
    // font() only repeats the family that was asked for. QFontInfo tells which one is really used,
    // so this fails if Carlito is not available and another font stands in.
    QCOMPARE(QFontInfo(window().font()).family(), "Carlito");
}

void TestDiceWindow::layout_data()
{
    addLayoutColumns();
    // The two captions give only a corner; whether their text fits is checked in
    // captionsFitTheirControls.
    addLabelRow("Label1", "QLabel", "Dice", {4, 55}, "Dice 1:");
    addLabelRow("Label2", "QLabel", "Dice", {112, 55}, "Dice 2:");
    addLayoutRow("SpeedButton1", "QToolButton", "Dice", {78, 52, 23, 22}, "!");
    addLayoutRow("Edit1", "QLineEdit", "Dice", {40, 52, 25, 21});
    addLayoutRow("Roll", "QPushButton", "Dice", {0, 86, 75, 35}, "&Roll");
    addLayoutRow("Panel1", "QFrame", "Dice", {0, 0, 177, 49});
    for (int face = 1; face <= 6; ++face) {
        // All six pictures of a die lie on the same spot of Panel1, and a roll shows the one that
        // matches its number: d3 for a 3. The box is 33 pixels a side, one more than the picture.
        const QByteArray first = "d" + QByteArray::number(face);
        const QByteArray second = "dd" + QByteArray::number(face);
        addLayoutRow(first.constData(), "QLabel", "Panel1", {24, 8, 33, 33});
        addLayoutRow(second.constData(), "QLabel", "Panel1", {120, 8, 33, 33});
    }
    // Three pixels wide because no roll has been made yet and the label is empty. It widens once
    // it has a total to show.
    addLayoutRow("Total", "QLabel", "Panel1", {84, 16, 3, 13});
    addLayoutRow("Edit2", "QLineEdit", "Dice", {152, 52, 25, 21});
    // Reaches exactly to the window's bottom right corner: 80 + 97 = 177 and 81 + 41 = 122.
    addLayoutRow("no_Dice", "QGroupBox", "Dice", {80, 81, 97, 41}, "Number of Dice");
    // The radio buttons are listed under Dice, not no_Dice, so their positions count from the
    // window: (96, 96) falls inside the group box that starts at (80, 81).
    addLayoutRow("no1", "QRadioButton", "Dice", {96, 96, 33, 17}, "1");
    addLayoutRow("no2", "QRadioButton", "Dice", {136, 96, 33, 17}, "2");
    addLayoutRow("Panel2", "QFrame", "Dice", {0, 76, 177, 4});
    addLayoutRow("Panel4", "QFrame", "Dice", {0, 46, 177, 4});
}

void TestDiceWindow::layout()
{
    checkLayoutRow(window());
}

void TestDiceWindow::captionsFitTheirControls()
{
    // Each caption's text fits the room its control gives it...
    for (const char *name : {"Label1", "Label2"})
        QVERIFY2(showsWholeCaption(*control<QLabel>(window(), name)), name);
    for (const char *name : {"no1", "no2", "Roll"})
        QVERIFY2(buttonShowsWholeCaption(*control<QAbstractButton>(window(), name)), name);
    auto *group = control<QGroupBox>(window(), "no_Dice");
    // With the box 97 pixels wide, the title may take up to 81.
    QVERIFY(group->fontMetrics().horizontalAdvance(group->title()) + 16 <= group->width());

    // ...and no control of the middle row or the bottom row overlaps its neighbour.
    const QStringList rows[] = {{"Label1", "Edit1", "SpeedButton1", "Label2", "Edit2"},
                                {"Roll", "no_Dice"},
                                {"no1", "no2"}};
    for (const QStringList &row : rows) {
        for (qsizetype i = 1; i < row.size(); ++i) {
            const QRect left = control(window(), row[i - 1])->geometry();
            const QRect right = control(window(), row[i])->geometry();
            // QRect::right() is the last column inside the rectangle, so controls that merely
            // touch would pass. For no1 it is 96 + 33 - 1 = 128, left of no2 at 136. The
            // comparison works because the controls of a row share one parent and so one origin.
            QVERIFY2(left.right() < right.left(), qPrintable(row[i - 1] + " / " + row[i]));
        }
    }
}

void TestDiceWindow::initialState()
{
    const ShownDice state = WindowControls(window()).shown();
    QCOMPARE(state.first, "");
    QCOMPARE(state.second, "");
    QCOMPARE(state.firstFaces, "");
    QCOMPARE(state.secondFaces, "");
    QCOMPARE(state.total, "");
    // Empty but not hidden: the label disappears only after a roll with one die.
    QVERIFY(state.totalShown);
    QVERIFY(radio(1)->isChecked());
    QVERIFY(!radio(2)->isChecked());
    // In the browser, once the window is up (src/web/WindowPlacement.cpp).
    QTRY_COMPARE(QApplication::focusWidget(), control(window(), "Edit1"));
}

void TestDiceWindow::rolls_data()
{
    QTest::addColumn<bool>("twoDice");
    QTest::addColumn<quint32>("state");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("total");
    // The state is the time of day in milliseconds: 12 x 60 x 60 x 1000 = 43,200,000. The cast
    // matters, since QTest requires each value to have exactly its column's type.
    QTest::newRow("one die at noon") << false << quint32(43'200'000) << "3"
                                     << ""
                                     << "";
    QTest::newRow("two dice at noon") << true << quint32(43'200'000) << "3"
                                      << "3"
                                      << "6";
    QTest::newRow("two dice, 6 then 2") << true << quint32(134'775'814) << "6"
                                        << "2"
                                        << "8";
}

void TestDiceWindow::rolls()
{
    QFETCH(bool, twoDice);
    QFETCH(quint32, state);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, total);
    if (twoDice)
        QTest::mouseClick(radio(2), Qt::LeftButton);
    // Set as late as possible, just before the click, so that the roll starts from this state and
    // nothing else.
    dice_roll::setRandomState(state);
    QTest::mouseClick(roll(), Qt::LeftButton);
    const ShownDice after = WindowControls(window()).shown();
    QCOMPARE(after.first, first);
    QCOMPARE(after.second, second);
    QCOMPARE(after.firstFaces, first);
    QCOMPARE(after.secondFaces, second);
    // With one die only the hiding is checked. The label may still hold an older total, as
    // oneDieAfterTwoDice shows.
    QCOMPARE(after.totalShown, twoDice);
    if (twoDice) {
        QCOMPARE(after.total, total);
        // The total grows to the right from where it stands.
        auto *label = control<QLabel>(window(), "Total");
        QCOMPARE(label->pos(), QPoint(84, 16));
        QVERIFY(showsWholeCaption(*label));
    }
}

void TestDiceWindow::oneDieAfterTwoDice()
{
    QTest::mouseClick(radio(2), Qt::LeftButton);
    dice_roll::seedAt({12, 0, 0, 0});
    QTest::mouseClick(roll(), Qt::LeftButton);
    QTest::mouseClick(radio(1), Qt::LeftButton);
    QTest::mouseClick(roll(), Qt::LeftButton);
    const ShownDice after = WindowControls(window()).shown();
    // The generator is not seeded again between rolls. From noon the first roll uses up 3 and 3,
    // and the second goes on with 5; a fresh start at noon would give 3 again.
    QCOMPARE(after.first, "5");
    QCOMPARE(after.firstFaces, "5");
    QCOMPARE(after.second, "");
    QCOMPARE(after.secondFaces, "");
    QVERIFY(!after.totalShown);
    // The hidden label keeps the text of the roll before, 3 + 3 = 6.
    QCOMPARE(after.total, "6");
}

void TestDiceWindow::checkingARadioButtonChangesNothingUntilTheNextRoll()
{
    QTest::mouseClick(radio(2), Qt::LeftButton);
    QVERIFY(radio(2)->isChecked() && !radio(1)->isChecked());
    dice_roll::seedAt({12, 0, 0, 0});
    QTest::mouseClick(roll(), Qt::LeftButton);
    // A copy of what the window shows after the roll, held against a second one taken once the
    // radio buttons have been clicked.
    const ShownDice rolled = WindowControls(window()).shown();

    QTest::mouseClick(radio(2), Qt::LeftButton); // already checked: stays checked
    QVERIFY(radio(2)->isChecked() && !radio(1)->isChecked());
    QTest::mouseClick(radio(1), Qt::LeftButton);
    QVERIFY(radio(1)->isChecked() && !radio(2)->isChecked());
    const ShownDice after = WindowControls(window()).shown();
    QCOMPARE(after.first, rolled.first);
    QCOMPARE(after.second, rolled.second);
    QCOMPARE(after.firstFaces, rolled.firstFaces);
    QCOMPARE(after.secondFaces, rolled.secondFaces);
    QCOMPARE(after.total, rolled.total);
    QCOMPARE(after.totalShown, rolled.totalShown);
}

void TestDiceWindow::typedTextStaysUntilTheNextRoll()
{
    auto *edit1 = control<QLineEdit>(window(), "Edit1");
    auto *edit2 = control<QLineEdit>(window(), "Edit2");
    QTest::keyClicks(edit1, "4");
    edit2->setFocus();
    // The leading zero shows that the box keeps the text as typed and does not turn it into a
    // number.
    QTest::keyClicks(edit2, "06");
    QCOMPARE(edit1->text(), "4");
    QCOMPARE(edit2->text(), "06");
    QCOMPARE(WindowControls(window()).shown().firstFaces, "");
    QCOMPARE(WindowControls(window()).shown().secondFaces, "");

    dice_roll::seedAt({12, 0, 0, 0});
    QTest::mouseClick(roll(), Qt::LeftButton);
    QCOMPARE(edit1->text(), "3");
    // One die is the starting choice, so the roll empties the second box instead of filling it.
    QCOMPARE(edit2->text(), "");
}

void TestDiceWindow::facesAreDrawnUnscaledAtTopLeft()
{
    dice_roll::seedAt({12, 0, 0, 0});
    QTest::mouseClick(roll(), Qt::LeftButton);
    auto *face = control<QLabel>(window(), "d3");
    QVERIFY(face->isVisible());
    // The label's geometry counts from Panel1, but grab() wants window coordinates, hence the
    // shift by the panel's position. Grabbing the window instead of the label also paints the
    // panel behind it.
    const QImage drawn = window()
                             .grab(face->geometry().translated(face->parentWidget()->pos()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // Also ties the test to a device pixel ratio of 1; at 2 the grab would be 66 pixels a side.
    QCOMPARE(drawn.size(), QSize(33, 33));
    // Both images are brought to the same format because QImage treats images of different formats
    // as unequal.
    const QImage picture = QImage(":/res/face3.xpm").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.copy(0, 0, 32, 32), picture);
    // The box's last column and row show the panel behind the picture.
    const QRgb panel = window().palette().color(QPalette::Window).rgb();
    for (int i = 0; i < 33; ++i) {
        QCOMPARE(drawn.pixel(32, i), panel);
        QCOMPARE(drawn.pixel(i, 32), panel);
    }
}

void TestDiceWindow::keyboard_data()
{
    QTest::addColumn<bool>("twoDice");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("rolls");

    // The parameters are ordered so that the rarely used ones can be left out, but the values must
    // be streamed in the order of the columns above. Key and modifiers travel as int and are cast
    // back in keyboard().
    const auto row = [](const char *name, const char *from, Qt::Key key, const char *to,
                        bool rolls = false, Qt::KeyboardModifiers modifiers = {},
                        bool twoDice = false) {
        QTest::newRow(name) << twoDice << from << int(key) << int(modifiers) << to << rolls;
    };
    // Tab stops: Edit1, Roll, Edit2 and the checked radio button only.
    row("Tab Edit1 > Roll", "Edit1", Qt::Key_Tab, "Roll");
    row("Tab Roll > Edit2", "Roll", Qt::Key_Tab, "Edit2");
    row("Tab Edit2 > checked no1", "Edit2", Qt::Key_Tab, "no1");
    row("Tab Edit2 > checked no2", "Edit2", Qt::Key_Tab, "no2", false, {}, true);
    row("Tab no1 > Edit1 (wraps)", "no1", Qt::Key_Tab, "Edit1");
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    row("Shift+Tab Edit1 > no1", "Edit1", Qt::Key_Backtab, "no1", false, Qt::ShiftModifier);
    row("Shift+Tab Roll > Edit1", "Roll", Qt::Key_Backtab, "Edit1", false, Qt::ShiftModifier);
    row("Shift+Tab no2 > Edit2", "no2", Qt::Key_Backtab, "Edit2", false, Qt::ShiftModifier, true);
    // Arrows outside edit boxes walk every control in tab order, wrapping.
    row("Right Roll > Panel1", "Roll", Qt::Key_Right, "Panel1");
    row("Down Panel1 > Edit2", "Panel1", Qt::Key_Down, "Edit2");
    row("Up Panel1 > Roll", "Panel1", Qt::Key_Up, "Roll");
    row("Left Roll > Edit1", "Roll", Qt::Key_Left, "Edit1");
    row("Right no_Dice > no1", "no_Dice", Qt::Key_Right, "no1");
    // Qt's own arrow handling would also check the neighbouring radio button. Here only the focus
    // may move, which keyboard() confirms by comparing both buttons with twoDice.
    row("Right no1 > unchecked no2", "no1", Qt::Key_Right, "no2");
    row("Left no1 > no_Dice", "no1", Qt::Key_Left, "no_Dice");
    row("Down Panel2 > Panel4", "Panel2", Qt::Key_Down, "Panel4");
    row("Right Panel4 > Edit1 (wraps)", "Panel4", Qt::Key_Right, "Edit1");
    row("Up Panel4 > Panel2", "Panel4", Qt::Key_Up, "Panel2");
    // In an edit box the arrows move the caret.
    row("Left in Edit1 stays", "Edit1", Qt::Key_Left, "Edit1");
    row("Down in Edit2 stays", "Edit2", Qt::Key_Down, "Edit2");
    // Enter presses Roll only while Roll has the focus; Esc does nothing.
    row("Enter on Roll", "Roll", Qt::Key_Return, "Roll", true);
    // Qt has separate codes for the main Enter key (Key_Return) and the keypad's (Key_Enter), so
    // both need a row.
    row("keypad Enter on Roll", "Roll", Qt::Key_Enter, "Roll", true, Qt::KeypadModifier);
    row("Space on Roll", "Roll", Qt::Key_Space, "Roll", true);
    row("Enter in Edit1", "Edit1", Qt::Key_Return, "Edit1");
    row("Enter on no1", "no1", Qt::Key_Return, "no1");
    row("Enter on Panel1", "Panel1", Qt::Key_Return, "Panel1");
    row("Esc on Roll", "Roll", Qt::Key_Escape, "Roll");
    row("Esc in Edit2", "Edit2", Qt::Key_Escape, "Edit2");
    // Alt+R presses Roll from anywhere without moving the focus; R alone only where
    // nothing can be typed.
    row("Alt+R in Edit1", "Edit1", Qt::Key_R, "Edit1", true, Qt::AltModifier);
    row("Alt+R on no1", "no1", Qt::Key_R, "no1", true, Qt::AltModifier);
    row("Alt+R on Panel2", "Panel2", Qt::Key_R, "Panel2", true, Qt::AltModifier);
    row("R on Roll", "Roll", Qt::Key_R, "Roll", true);
    row("R on no2", "no2", Qt::Key_R, "no2", true, {}, true);
    row("R on Panel1", "Panel1", Qt::Key_R, "Panel1", true);
    row("R on no_Dice", "no_Dice", Qt::Key_R, "no_Dice", true);
    row("R in Edit2 is typed", "Edit2", Qt::Key_R, "Edit2");
    // The counterpart of the R rows: a letter that is no shortcut must not roll.
    row("X on Roll", "Roll", Qt::Key_X, "Roll");
}

void TestDiceWindow::keyboard()
{
    QFETCH(bool, twoDice);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    QFETCH(bool, rolls);

    radio(twoDice ? 2 : 1)->setChecked(true);
    QWidget *start = control(window(), from);
    start->setFocus();
    // Panels and the group box are starting points too, so make sure the focus really got there
    // before the key is sent.
    QCOMPARE(QApplication::focusWidget(), start);
    // Zero serves as a marker: a roll moves the generator on to another value, so a state that is
    // still 0 means nothing was rolled. The first number drawn from 0 is a 1, which is what Edit1
    // must then show.
    dice_roll::setRandomState(0);

    QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    QCOMPARE(dice_roll::randomState() != 0, rolls);
    QCOMPARE(control<QLineEdit>(window(), "Edit1")->text(), rolls ? "1" : "");
    // Moving the focus never changes the number of dice.
    QCOMPARE(radio(2)->isChecked(), twoDice);
    QCOMPARE(radio(1)->isChecked(), !twoDice);
    // Comparing with a QByteArray compares the characters; two plain C strings would compare
    // addresses.
    if (QTest::currentDataTag() == QByteArrayLiteral("R in Edit2 is typed"))
        QCOMPARE(control<QLineEdit>(window(), "Edit2")->text(), "r");
}

void TestDiceWindow::tabIntoAnEditBoxSelectsItsText()
{
    auto *edit2 = control<QLineEdit>(window(), "Edit2");
    edit2->setText("5");
    // setText selects nothing, and the focus starts on Roll, the stop before Edit2, so the
    // selection found below can only come from tabbing in.
    roll()->setFocus();
    QTest::keyClick(roll(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit2);
    QCOMPARE(edit2->selectedText(), "5");
}

void TestDiceWindow::aboutTooltip()
{
    auto *button = control<QToolButton>(window(), "SpeedButton1");
    QCOMPARE(button->toolTip(), "About");
    QVERIFY(button->autoRaise());
    // Fits the keyboard rows, none of which starts or ends on this button.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QCOMPARE(button->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, button), 500);
    QCOMPARE(button->toolTipDuration(), 2500);

    const QPoint rest(5, 5);
    QHelpEvent help(QEvent::ToolTip, rest, button->mapToGlobal(rest));
    // Delivers the tooltip request directly, so the test need not hover over the button for the
    // 500 ms wake-up delay.
    QApplication::sendEvent(button, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), "About");
    // It hides itself again without the pointer moving.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 10'000);
}

TESSARIN_TEST_MAIN(TestDiceWindow)
#include "tst_dice_window.moc"
