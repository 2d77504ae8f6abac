// The roll and the random source, on a view made of plain data: no window involved.
#include "MemoryDiceView.h"
#include "dice_roll.h"

#include <QTest>

#include <array>

using dice_roll::Die;

namespace {

// The roll's view as plain data, with the shown faces as text.
struct FakeView : MemoryDiceView {
    // The numbers of the faces shown for a die, as text ("" for none, "35" for two).
    QString shownFaces(Die die) const
    {
        // Faces are added in rising order, so the result does not depend on the order in which
        // they were switched on. Faces 1 to 6 sit at indexes 0 to 5.
        QString shown;
        for (int face = 1; face <= 6; ++face)
            if (faces[index(die)][face - 1])
                shown += QString::number(face);
        return shown;
    }
};

QList<int> drawSequence(int count)
{
    // draw(6) gives 0 to 5, hence the added 1. Each value moves the shared random state on, so the
    // caller must set that state first to get a known sequence.
    QList<int> values;
    for (int i = 0; i < count; ++i)
        values << int(dice_roll::draw(6)) + 1;
    return values;
}

QByteArray text(Die die, const FakeView &view)
{
    // Going through std::string keeps the length, so a text with a nul inside is compared whole.
    return QByteArray::fromStdString(view.dieText(die));
}

} // namespace

// The random state belongs to dice_roll and outlives each test. Every test that expects particular
// numbers therefore sets or seeds it first, which keeps the tests independent of their order.
class TestDiceRoll : public QObject {
    Q_OBJECT

private slots:
    void drawSequences_data();
    void drawSequences();
    void seedIsMillisecondsSinceMidnight_data();
    void seedIsMillisecondsSinceMidnight();
    void seedFromClockIsWithinOneDay();
    void drawStaysBelowN_data();
    void drawStaysBelowN();

    void oneDieRoll();
    void twoDiceRoll();
    void firstDieIsDrawnBeforeSecond();
    void oneDieAfterTwoDice();
    void neitherCheckedDrawsNothing_data();
    void neitherCheckedDrawsNothing();
    void everyRollShowsExactlyTheMatchingFaces();
};

void TestDiceRoll::drawSequences_data()
{
    QTest::addColumn<quint32>("state");
    QTest::addColumn<QList<int>>("expected");
    // State 0 is an ordinary start, not a special case: it gives a fixed sequence like any other
    // state.
    QTest::newRow("unseeded") << quint32(0) << QList<int>{1, 1, 6, 2, 2, 5, 2, 1};
    QTest::newRow("12:00:00.000") << quint32(43'200'000) << QList<int>{3, 3, 5, 2, 3, 5, 4, 1};
}

void TestDiceRoll::drawSequences()
{
    QFETCH(quint32, state);
    QFETCH(QList<int>, expected);
    dice_roll::setRandomState(state);
    QCOMPARE(drawSequence(expected.size()), expected);
}

void TestDiceRoll::seedIsMillisecondsSinceMidnight_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("ms");
    QTest::addColumn<quint32>("state");
    QTest::newRow("midnight") << 0 << 0 << 0 << 0 << quint32(0);
    QTest::newRow("noon") << 12 << 0 << 0 << 0 << quint32(43'200'000);
    // Four different values catch swapped fields: 1 h is 3,600,000, 2 min is 120,000, 3 s is
    // 3,000, and with 4 ms the sum is 3,723,004.
    QTest::newRow("each field counts") << 1 << 2 << 3 << 4 << quint32(3'723'004);
    QTest::newRow("largest seed") << 23 << 59 << 59 << 999 << quint32(86'399'999);
}

void TestDiceRoll::seedIsMillisecondsSinceMidnight()
{
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    QFETCH(int, ms);
    QFETCH(quint32, state);
    // A value that no row expects, so a seedAt() that did nothing, or that mixed the old state in,
    // would fail. The midnight row needs this most, since it expects 0.
    dice_roll::setRandomState(12345);
    dice_roll::seedAt({h, m, s, ms});
    QCOMPARE(dice_roll::randomState(), state);
    QCOMPARE(dice_roll::millisecondsPerDay - 1, quint32(86'399'999));
}

void TestDiceRoll::seedFromClockIsWithinOneDay()
{
    const dice_roll::TimeOfDay now = dice_roll::utcTimeOfDay();
    QVERIFY(now.hours >= 0 && now.hours < 24);
    QVERIFY(now.minutes >= 0 && now.minutes < 60);
    QVERIFY(now.seconds >= 0 && now.seconds < 60);
    QVERIFY(now.milliseconds >= 0 && now.milliseconds < 1000);
    // The seed depends on when the test runs, so only its range can be checked.
    dice_roll::seed();
    QVERIFY(dice_roll::randomState() < dice_roll::millisecondsPerDay);
}

void TestDiceRoll::drawStaysBelowN_data()
{
    QTest::addColumn<quint32>("n");
    // With n = 1 the only value allowed is 0.
    QTest::newRow("1") << quint32(1);
    QTest::newRow("6") << quint32(6);
    // Here the product needs 64 bits. The largest state, 0xFFFFFFFF, times this n has 0xFFFFFFFE
    // as its upper 32 bits, just one below n.
    QTest::newRow("largest") << quint32(0xFFFF'FFFF);
}

void TestDiceRoll::drawStaysBelowN()
{
    QFETCH(quint32, n);
    // Upper bits of the product: state 0xFFFFFFFF after stepping gives the largest value.
    for (quint32 state : {0u, 0xFFFF'FFFFu, 43'200'000u, 86'399'999u}) {
        dice_roll::setRandomState(state);
        // Each start is followed for 1000 steps, so the limit is tried on many states and not just
        // on the four listed.
        for (int i = 0; i < 1000; ++i)
            QVERIFY(dice_roll::draw(n) < n);
    }
}

void TestDiceRoll::oneDieRoll()
{
    FakeView view;
    // Leftover texts: the roll must overwrite the first and clear the second, although only one
    // die is rolled.
    view.texts = {"x", "5"};
    view.totalCaption = "9";
    dice_roll::seedAt({12, 0, 0, 0});
    dice_roll::roll(view);
    QCOMPARE(text(Die::First, view), "3");
    QCOMPARE(text(Die::Second, view), "");
    QVERIFY(!view.totalVisible);
    QCOMPARE(view.totalCaption, "9"); // left as it was while hidden
    QCOMPARE(view.shownFaces(Die::First), "3");
    QCOMPARE(view.shownFaces(Die::Second), "");
    dice_roll::setRandomState(43'200'000);
    dice_roll::draw(6);
    // The reference state is made by hand with a single draw from noon. The roll below starts from
    // the same seed, so a second, unused draw for the hidden die would show as a different state.
    const quint32 afterOneDraw = dice_roll::randomState();
    dice_roll::seedAt({12, 0, 0, 0});
    dice_roll::roll(view);
    QCOMPARE(dice_roll::randomState(), afterOneDraw); // one draw per one-die roll
}

void TestDiceRoll::twoDiceRoll()
{
    FakeView view;
    view.checkTwo(true);
    // Starts hidden, so the roll itself has to bring the total back.
    view.totalVisible = false;
    dice_roll::seedAt({12, 0, 0, 0});
    dice_roll::roll(view);
    QCOMPARE(text(Die::First, view), "3");
    QCOMPARE(text(Die::Second, view), "3");
    QCOMPARE(view.totalCaption, "6");
    QVERIFY(view.totalVisible);
    QCOMPARE(view.shownFaces(Die::First), "3");
    QCOMPARE(view.shownFaces(Die::Second), "3");
    // Two draws per two-dice roll: the next roll continues with 5 and 2.
    dice_roll::roll(view);
    // There is no new seed in between: noon runs 3, 3, 5, 2, so the second roll takes the third
    // and fourth draws and the total is 5 + 2 = 7.
    QCOMPARE(text(Die::First, view), "5");
    QCOMPARE(text(Die::Second, view), "2");
    QCOMPARE(view.totalCaption, "7");
}

void TestDiceRoll::firstDieIsDrawnBeforeSecond()
{
    // From state 0 the draws run 1, 1, 6, 2: the second roll must show 6 then 2.
    FakeView view;
    view.checkTwo(true);
    // Noon would not do for the first roll, as its pair is 3 and 3 and looks the same in either
    // order. State 0 also begins with an equal pair, but its second pair, 6 and 2, shows which die
    // is drawn first.
    dice_roll::setRandomState(0);
    dice_roll::roll(view);
    dice_roll::roll(view);
    QCOMPARE(text(Die::First, view), "6");
    QCOMPARE(text(Die::Second, view), "2");
    QCOMPARE(view.shownFaces(Die::First), "6");
    QCOMPARE(view.shownFaces(Die::Second), "2");
    QCOMPARE(view.totalCaption, "8");
}

void TestDiceRoll::oneDieAfterTwoDice()
{
    FakeView view;
    view.checkTwo(true);
    dice_roll::seedAt({12, 0, 0, 0});
    dice_roll::roll(view);
    view.checkTwo(false);
    dice_roll::roll(view);
    // The two-dice roll used up 3 and 3, so the single die gets the third draw, 5.
    QCOMPARE(text(Die::First, view), "5");
    QCOMPARE(text(Die::Second, view), "");
    QCOMPARE(view.shownFaces(Die::First), "5");
    QCOMPARE(view.shownFaces(Die::Second), "");
    QVERIFY(!view.totalVisible);
    QCOMPARE(view.totalCaption, "6"); // the old sum, hidden
}

void TestDiceRoll::neitherCheckedDrawsNothing_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("firstFace");
    QTest::addColumn<QString>("secondFace");
    // With neither die checked a roll only matches faces to the texts already there. A face shows
    // when its text is exactly one character from 1 to 6; the other rows come close to that and
    // must show nothing.
    QTest::newRow("exact texts") << QByteArray("4") << QByteArray("6") << "4"
                                 << "6";
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << ""
                           << "";
    QTest::newRow("leading zero") << QByteArray("01") << QByteArray("2") << ""
                                  << "2";
    QTest::newRow("leading space") << QByteArray(" 1") << QByteArray("1 ") << ""
                                   << "";
    QTest::newRow("out of range") << QByteArray("7") << QByteArray("0") << ""
                                  << "";
    QTest::newRow("words") << QByteArray("one") << QByteArray("+1") << ""
                           << "";
    // The length 2 is given because the constructor would otherwise stop at the nul and leave a
    // plain "1", which does have a face.
    QTest::newRow("embedded nul") << QByteArray("1\0", 2) << QByteArray("-1") << ""
                                  << "";
}

void TestDiceRoll::neitherCheckedDrawsNothing()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QString, firstFace);
    QFETCH(QString, secondFace);
    FakeView view;
    view.one = view.two = false;
    view.texts = {first.toStdString(), second.toStdString()};
    // All twelve faces start on, so the roll has to switch off those that do not match, not merely
    // switch on the one that does.
    view.faces = {{{true, true, true, true, true, true}, {true, true, true, true, true, true}}};
    view.totalCaption = "11";
    dice_roll::setRandomState(777);
    dice_roll::roll(view);
    // An unchanged state shows that not a single number was drawn.
    QCOMPARE(dice_roll::randomState(), quint32(777));
    QCOMPARE(text(Die::First, view), first);
    QCOMPARE(text(Die::Second, view), second);
    QCOMPARE(view.totalCaption, "11");
    QVERIFY(view.totalVisible);
    QCOMPARE(view.shownFaces(Die::First), firstFace);
    QCOMPARE(view.shownFaces(Die::Second), secondFace);
}

void TestDiceRoll::everyRollShowsExactlyTheMatchingFaces()
{
    FakeView view;
    // A fixed start makes all 2000 rolls repeatable, so a failure comes back on the next run.
    dice_roll::setRandomState(1);
    for (int i = 0; i < 2000; ++i) {
        // The pattern is one die, two dice, two dice, and again from the start. It covers the
        // changes from one to two and from two to one as well as two rolls alike in a row.
        view.checkTwo(i % 3 != 0);
        dice_roll::roll(view);
        QCOMPARE(view.shownFaces(Die::First), QString::fromStdString(view.texts[0]));
        if (view.two) {
            QCOMPARE(view.shownFaces(Die::Second), QString::fromStdString(view.texts[1]));
            // The total is worked out from the shown texts, so it is checked against what the user
            // sees and not against the draws.
            const int total = std::stoi(view.texts[0]) + std::stoi(view.texts[1]);
            QCOMPARE(view.totalCaption, std::to_string(total));
            QVERIFY(total >= 2 && total <= 12);
            QVERIFY(view.totalVisible);
        } else {
            QCOMPARE(view.shownFaces(Die::Second), "");
        }
    }
}

// No application object is created, so nothing tested here may need widgets or an event loop.
QTEST_APPLESS_MAIN(TestDiceRoll)
#include "tst_dice_roll.moc"
