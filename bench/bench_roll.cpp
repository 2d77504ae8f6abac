// Cost of one draw from the random source and of one whole roll on an in-memory view.
#include "MemoryDiceView.h"
#include "dice_roll.h"

#include <benchmark/benchmark.h>

namespace {

void drawSix(benchmark::State &state)
{
    dice_roll::setRandomState(43'200'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(dice_roll::draw(6));
}
BENCHMARK(drawSix);

void rollDice(benchmark::State &state)
{
    MemoryDiceView view;
    view.checkTwo(state.range(0) == 2);
    dice_roll::setRandomState(43'200'000);
    for (auto _ : state) {
        dice_roll::roll(view);
        benchmark::DoNotOptimize(view.faces);
    }
}
BENCHMARK(rollDice)->ArgName("dice")->Arg(1)->Arg(2);

} // namespace

BENCHMARK_MAIN();
