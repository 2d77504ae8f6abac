/*
 * Rolls dice against a DiceView, drawing from one process-wide 32-bit state that seeding
 * overwrites and each draw advances. A roll writes the die texts first, then reads them back for
 * the total and the faces, so the view's text decides what is shown. The same starting state gives
 * the same sequence of draws.
 */
#include "dice_roll.h"

#include <array>
#include <charconv>
#include <chrono>

namespace dice_roll {

namespace {

// One generator for the whole process, as every roll shares it.
std::uint32_t state = 0;

constexpr std::uint32_t multiplier = 134775813u;
constexpr std::uint32_t increment = 1u;

const std::array<std::string, 6> faceTexts = {"1", "2", "3", "4", "5", "6"};

std::string drawDie()
{
    return std::to_string(draw(6) + 1);
}

int toInteger(const std::string &text)
{
    int value = 0;
    // Text without leading digits leaves value at 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Shows the face whose number is exactly the die's text and hides the others;
// any other text (a leading zero or space, the empty string) shows none.
void showMatchingFace(DiceView &view, Die die)
{
    const std::string text = view.dieText(die);
    for (int face = 1; face <= 6; ++face) {
        if (text == faceTexts[face - 1]) {
            view.setFaceVisible(die, face, true);
            break;
        }
    }
    for (int face = 1; face <= 6; ++face) {
        if (text != faceTexts[face - 1])
            view.setFaceVisible(die, face, false);
    }
}

} // namespace

TimeOfDay utcTimeOfDay()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    const auto sinceMidnight = sinceEpoch.count() % millisecondsPerDay;
    const auto ms = static_cast<int>(sinceMidnight);
    return {ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000};
}

void seedAt(const TimeOfDay &time)
{
    // For example, 01:02:03.004 becomes 3723004.
    state = static_cast<std::uint32_t>(
        ((time.hours * 60 + time.minutes) * 60 + time.seconds) * 1000 + time.milliseconds);
}

void seed()
{
    seedAt(utcTimeOfDay());
}

std::uint32_t draw(std::uint32_t n)
{
    state = state * multiplier + increment;
    // The high half of the 64-bit product scales the state to 0 to n - 1: with n = 6, state
    // 0x80000000 gives 3. Without the widening the product would wrap.
    return static_cast<std::uint32_t>((std::uint64_t{state} * n) >> 32);
}

std::uint32_t randomState()
{
    return state;
}

void setRandomState(std::uint32_t newState)
{
    state = newState;
}

void roll(DiceView &view)
{
    if (view.oneDieChecked()) {
        view.setDieText(Die::First, drawDie());
        view.setTotalVisible(false);
        // An empty text matches no face, so the second die's six pictures all get hidden below.
        view.setDieText(Die::Second, std::string());
    } else if (view.twoDiceChecked()) {
        view.setDieText(Die::First, drawDie());
        view.setDieText(Die::Second, drawDie());
        const int total =
            toInteger(view.dieText(Die::First)) + toInteger(view.dieText(Die::Second));
        view.setTotalCaption(std::to_string(total));
        view.setTotalVisible(true);
    }
    // With neither button checked nothing is drawn, yet the faces still follow the existing texts.
    showMatchingFace(view, Die::First);
    showMatchingFace(view, Die::Second);
}

} // namespace dice_roll
