// A long run of rolls on the real dice window, alternating one die and two dice: after
// every roll exactly the matching faces show; memory stays flat; and the faces and the
// two-dice totals are as fair as a fair pair of dice.
#include "TestMain.h"
#include "WindowControls.h"
#include "dice_roll.h"
#include "gen_U.h"

#include <QFile>

#include <array>

#ifndef TESSARIN_SOAK_ROLLS
#define TESSARIN_SOAK_ROLLS 1'000'000
#endif

namespace {

constexpr long soakRolls = TESSARIN_SOAK_ROLLS;

// Resident memory of this process in KiB, from /proc.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Pearson's chi-square statistic of observed counts against expected probabilities.
template <std::size_t N>
double chiSquare(const std::array<long, N> &observed, const std::array<double, N> &probability)
{
    long total = 0;
    for (long count : observed)
        total += count;
    double sum = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const double expected = probability[i] * double(total);
        const double difference = double(observed[i]) - expected;
        sum += difference * difference / expected;
    }
    return sum;
}

// Critical values at a significance level of 0.001: a fair source fails one in a
// thousand seeds. The seed is fixed, so the outcome never changes from run to run;
// a broken draw (a biased face, a stuck or skewed second die) exceeds them by far.
constexpr double chiSquare5Df = 20.515;
constexpr double chiSquare10Df = 29.588;

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void chiSquareStatistic();
    void rollsStayCorrectFairAndFlat();
};

// The statistic itself, so that a fault in it cannot make every run look fair.
void TestSoak::chiSquareStatistic()
{
    const std::array<double, 6> fair{1. / 6, 1. / 6, 1. / 6, 1. / 6, 1. / 6, 1. / 6};
    QCOMPARE(chiSquare<6>({100, 100, 100, 100, 100, 100}, fair), 0.0);
    // (120-100)^2/100 + (80-100)^2/100 = 8
    QCOMPARE(chiSquare<6>({120, 80, 100, 100, 100, 100}, fair), 8.0);
    QVERIFY(chiSquare<6>({0, 0, 0, 0, 0, 600}, fair) > chiSquare5Df);
}

void TestSoak::rollsStayCorrectFairAndFlat()
{
    TDice dice;
    dice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dice));
    const WindowControls controls(dice);

    std::array<long, 6> firstFaces{};
    std::array<long, 6> secondFaces{};
    std::array<long, 11> totals{};
    bool ok = true;

    // One roll in the given mode, checked at once. Returns the faces drawn.
    const auto rollOnce = [&](bool twoDice) {
        (twoDice ? controls.no2 : controls.no1)->click();
        controls.roll->click();
        const ShownDice shown = controls.shown();
        const int first = shown.first.toInt();
        const int second = shown.second.toInt();
        const bool right = first >= 1 && first <= 6 && shown.firstFaces == shown.first &&
                           shown.secondFaces == shown.second &&
                           (twoDice ? second >= 1 && second <= 6 && shown.totalShown &&
                                          shown.total == QString::number(first + second)
                                    : shown.second.isEmpty() && !shown.totalShown);
        if (!right) {
            qWarning("wrong window after a %s roll: %s/%s faces %s/%s total %s shown %d",
                     twoDice ? "two-dice" : "one-die", qPrintable(shown.first),
                     qPrintable(shown.second), qPrintable(shown.firstFaces),
                     qPrintable(shown.secondFaces), qPrintable(shown.total), shown.totalShown);
            ok = false;
        }
        return std::pair{first, second};
    };

    // Warm up, so that whatever Qt allocates once (glyph caches, the backing store)
    // is already there when the memory is first read.
    dice_roll::setRandomState(20'261'215);
    for (int i = 0; i < 2000 && ok; ++i)
        rollOnce(i % 2 == 1);
    QCoreApplication::processEvents();
    const long before = residentKiB();
    QVERIFY(before > 0);

    dice_roll::setRandomState(43'200'000);
    for (long i = 0; i < soakRolls && ok; ++i) {
        const bool twoDice = i % 2 == 1;
        const auto [first, second] = rollOnce(twoDice);
        if (!ok)
            break;
        ++firstFaces[first - 1];
        if (twoDice) {
            ++secondFaces[second - 1];
            ++totals[first + second - 2];
        }
        // Let the window lay itself out and paint now and then, as it would between clicks.
        if (i % 1000 == 999)
            QCoreApplication::processEvents();
    }
    QVERIFY2(ok, "a roll left the window in a wrong state");
    QCoreApplication::processEvents();
    const long after = residentKiB();
    qInfo("resident memory %ld KiB before the soak, %ld KiB after", before, after);

#ifndef TESSARIN_SANITIZE
    // Grown by 1 MiB at most. It may shrink: under memory pressure the kernel takes back
    // pages of the libraries (and of qemu's translations, under emulation) that it can read
    // again, which is no fault of the program's.
    QVERIFY2(
        after - before <= 1024,
        qPrintable(QString("resident memory %1 KiB before, %2 KiB after").arg(before).arg(after)));
#else
    // Not checked here: the sanitizer holds freed blocks in quarantine, so resident memory
    // grows by design; its leak check at exit covers what is lost.
#endif

    const std::array<double, 6> fairFace{1. / 6, 1. / 6, 1. / 6, 1. / 6, 1. / 6, 1. / 6};
    std::array<double, 11> fairTotal{};
    for (int total = 2; total <= 12; ++total)
        fairTotal[total - 2] = double(6 - std::abs(total - 7)) / 36;
    const double first = chiSquare(firstFaces, fairFace);
    const double second = chiSquare(secondFaces, fairFace);
    const double total = chiSquare(totals, fairTotal);
    qInfo("%ld rolls: chi-square first die %.3f, second die %.3f (5 df, limit %.3f), "
          "totals %.3f (10 df, limit %.3f)",
          soakRolls, first, second, chiSquare5Df, total, chiSquare10Df);
    QVERIFY(first < chiSquare5Df);
    QVERIFY(second < chiSquare5Df);
    QVERIFY(total < chiSquare10Df);
}

TESSARIN_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
