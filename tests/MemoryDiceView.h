// A dice view made of plain data, for running the roll without a window: in tests,
// benchmarks and the fuzzing target.
#pragma once

#include "dice_roll.h"

#include <array>
#include <cstddef>
#include <string>

struct MemoryDiceView : dice_roll::DiceView {
    bool one = true;
    bool two = false;
    std::array<std::string, 2> texts;
    std::string totalCaption;
    bool totalVisible = true;
    std::array<std::array<bool, 6>, 2> faces{};

    bool oneDieChecked() const override { return one; }
    bool twoDiceChecked() const override { return two; }
    void setDieText(dice_roll::Die die, const std::string &text) override
    {
        texts[index(die)] = text;
    }
    std::string dieText(dice_roll::Die die) const override { return texts[index(die)]; }
    void setTotalCaption(const std::string &caption) override { totalCaption = caption; }
    void setTotalVisible(bool visible) override { totalVisible = visible; }
    // A face outside 1 to 6 throws, which fails whatever drives the roll.
    void setFaceVisible(dice_roll::Die die, int face, bool visible) override
    {
        faces[index(die)].at(static_cast<std::size_t>(face - 1)) = visible;
    }

    void checkTwo(bool twoDice)
    {
        one = !twoDice;
        two = twoDice;
    }

    static std::size_t index(dice_roll::Die die) { return die == dice_roll::Die::First ? 0 : 1; }
};
