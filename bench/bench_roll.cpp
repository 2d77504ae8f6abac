// Cost of one draw from the random source and of one whole roll on an in-memory view.
#include "dice_roll.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using dice_roll::Die;

struct MemoryView : dice_roll::DiceView {
    bool two = false;
    std::array<std::string, 2> texts;
    std::string total;
    bool totalShown = false;
    std::array<std::array<bool, 6>, 2> faces{};

    bool oneDieChecked() const override { return !two; }
    bool twoDiceChecked() const override { return two; }
    void setDieText(Die die, const std::string &text) override { texts[die == Die::Second] = text; }
    std::string dieText(Die die) const override { return texts[die == Die::Second]; }
    void setTotalCaption(const std::string &caption) override { total = caption; }
    void setTotalVisible(bool visible) override { totalShown = visible; }
    void setFaceVisible(Die die, int face, bool visible) override
    {
        faces[die == Die::Second][face - 1] = visible;
    }
};

void drawSix(benchmark::State &state)
{
    dice_roll::setRandomState(43'200'000);
    for (auto _ : state)
        benchmark::DoNotOptimize(dice_roll::draw(6));
}
BENCHMARK(drawSix);

void rollDice(benchmark::State &state)
{
    MemoryView view;
    view.two = state.range(0) == 2;
    dice_roll::setRandomState(43'200'000);
    for (auto _ : state) {
        dice_roll::roll(view);
        benchmark::DoNotOptimize(view.faces);
    }
}
BENCHMARK(rollDice)->ArgName("dice")->Arg(1)->Arg(2);

} // namespace

BENCHMARK_MAIN();
