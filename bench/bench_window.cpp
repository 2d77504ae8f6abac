// Roll to screen: the cost of pressing Roll on the real dice window and painting the
// result, against painting the same window without a roll. Runs on the offscreen
// platform.
//
// rollAgainstRepaint is the figure to read: it alternates the two within every
// iteration, so a change in the load of the machine falls on both alike, and reports the
// median time of each and their ratio. The other benchmarks time each case on its own.
#include "Application.h"
#include "dice_roll.h"
#include "gen_U.h"

#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

TDice *window = nullptr;

QAbstractButton *button(const char *name)
{
    return window->findChild<QAbstractButton *>(QLatin1String(name));
}

// Puts the window in one-die or two-dice mode, with the faces of a first roll showing
// and nothing left to lay out or paint.
void prepare(const benchmark::State &state)
{
    button(state.range(0) == 2 ? "no2" : "no1")->click();
    dice_roll::setRandomState(43'200'000);
    button("Roll")->click();
    QCoreApplication::processEvents();
}

// The whole window painted again, as when it is uncovered: marked for painting and then
// painted by the event loop. As in the running program, the loop first handles what was
// posted meanwhile, such as the updates of the faces a roll shows or hides, and then
// paints everything once.
void repaint()
{
    window->update();
    QCoreApplication::processEvents();
}

void repaintOnly(benchmark::State &state)
{
    prepare(state);
    for (auto _ : state)
        repaint();
}

// A click on Roll, then the whole window painted with the new faces.
void rollAndRepaint(benchmark::State &state)
{
    prepare(state);
    QAbstractButton *roll = button("Roll");
    for (auto _ : state) {
        roll->click();
        repaint();
    }
}

// The click alone, for reference: the roll and the widget updates it makes, then the
// posted events handled (painting only the parts that changed).
void rollOnly(benchmark::State &state)
{
    prepare(state);
    QAbstractButton *roll = button("Roll");
    for (auto _ : state) {
        roll->click();
        QCoreApplication::processEvents();
    }
}

double median(std::vector<double> &values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// One repaint, then one roll and repaint, in every iteration.
void rollAgainstRepaint(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    prepare(state);
    QAbstractButton *roll = button("Roll");
    std::vector<double> repaintUs;
    std::vector<double> rolledUs;
    for (auto _ : state) {
        const auto start = Clock::now();
        repaint();
        const auto repainted = Clock::now();
        roll->click();
        repaint();
        const auto rolled = Clock::now();
        repaintUs.push_back(std::chrono::duration<double, std::micro>(repainted - start).count());
        rolledUs.push_back(std::chrono::duration<double, std::micro>(rolled - repainted).count());
    }
    const double repaintMedian = median(repaintUs);
    const double rolledMedian = median(rolledUs);
    state.counters["repaint_us"] = repaintMedian;
    state.counters["roll_repaint_us"] = rolledMedian;
    // Goal: at most 1.20, the roll adding no more than a fifth to the repaint.
    state.counters["ratio"] = rolledMedian / repaintMedian;
}

// --iterations=N runs every benchmark exactly N times instead of for a time, so that a
// count of instructions (see roll_instructions.sh) can be divided by N.
long fixedIterations(int &argc, char *argv[])
{
    long iterations = 0;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--iterations=", 13) == 0)
            iterations = std::atol(argv[i] + 13);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return iterations;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const long iterations = fixedIterations(argc, argv);
    using Function = void (*)(benchmark::State &);
    for (auto [name, function] :
         {std::pair<const char *, Function>{"rollAgainstRepaint", rollAgainstRepaint},
          {"repaintOnly", repaintOnly},
          {"rollAndRepaint", rollAndRepaint},
          {"rollOnly", rollOnly}}) {
        benchmark::internal::Benchmark *registered = benchmark::RegisterBenchmark(name, function);
        registered->ArgName("dice")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
        if (iterations > 0)
            registered->Iterations(iterations);
    }
    benchmark::Initialize(&argc, argv);
    Application app(argc, argv);
    TDice dice;
    window = &dice;
    dice.show();
    while (!dice.windowHandle() || !dice.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
