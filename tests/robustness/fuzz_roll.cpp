// Fuzzing target for the roll: arbitrary edit texts, radio states, face pictures and
// random state on an in-memory view. Any broken rule aborts, which the fuzzer reports.
//
// Input layout: byte 0 holds the radio states (bit 0: one die, bit 1: two dice) and
// which faces were showing before (bits 2 to 7 spread over the twelve pictures); bytes 1
// to 4 are the random state; the rest is the first die's text, a zero byte, then the
// second die's text (a missing zero byte leaves the second text empty).
#include "MemoryDiceView.h"
#include "dice_roll.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using dice_roll::Die;

void check(bool condition, const char *rule)
{
    if (!condition) {
        std::fprintf(stderr, "broken rule: %s\n", rule);
        std::abort();
    }
}

// The face a text shows: its number if it is exactly "1" to "6", otherwise none (0).
int exactFace(const std::string &text)
{
    return text.size() == 1 && text[0] >= '1' && text[0] <= '6' ? text[0] - '0' : 0;
}

void checkFacesFollowTexts(const MemoryDiceView &view)
{
    for (int die = 0; die < 2; ++die) {
        const int wanted = exactFace(view.texts[die]);
        for (int face = 1; face <= 6; ++face)
            check(view.faces[die][face - 1] == (face == wanted),
                  "exactly the face matching the text shows");
    }
}

// The value the next draws from a given state give, leaving the source as it found it.
std::uint32_t drawAfter(std::uint32_t state, int draws, std::uint32_t *endState)
{
    const std::uint32_t saved = dice_roll::randomState();
    dice_roll::setRandomState(state);
    std::uint32_t last = 0;
    for (int i = 0; i < draws; ++i)
        last = dice_roll::draw(6);
    *endState = dice_roll::randomState();
    dice_roll::setRandomState(saved);
    return last;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    MemoryDiceView view;
    view.totalCaption = "caption"; // shown, so that hiding or rewriting it is seen
    view.one = data[0] & 1;
    view.two = data[0] & 2;
    for (int picture = 0; picture < 12; ++picture)
        view.faces[picture / 6][picture % 6] = data[0] >> (2 + picture % 6) & 1;
    std::uint32_t state;
    std::memcpy(&state, data + 1, sizeof state);
    const std::string rest(reinterpret_cast<const char *>(data + 5), size - 5);
    const auto split = rest.find('\0');
    view.texts[0] = rest.substr(0, split);
    view.texts[1] = split == std::string::npos ? std::string() : rest.substr(split + 1);
    const MemoryDiceView before = view;

    dice_roll::setRandomState(state);
    dice_roll::roll(view);
    const std::uint32_t after = dice_roll::randomState();

    checkFacesFollowTexts(view);
    std::uint32_t endState = 0;
    // Both checked cannot happen in the window (the radio buttons exclude each other), so
    // only the face rule above holds for it.
    if (view.one && !view.two) {
        check(view.texts[0] == std::to_string(drawAfter(state, 1, &endState) + 1),
              "one die: the first text is the die drawn");
        check(after == endState, "one die: one draw");
        check(view.texts[1].empty(), "one die: the second text is emptied");
        check(!view.totalVisible, "one die: the total is hidden");
        check(view.totalCaption == before.totalCaption, "one die: the total caption stays");
    } else if (view.two && !view.one) {
        const int first = exactFace(view.texts[0]);
        const int second = exactFace(view.texts[1]);
        check(first == int(drawAfter(state, 1, &endState)) + 1, "two dice: first die drawn");
        check(second == int(drawAfter(state, 2, &endState)) + 1, "two dice: second die drawn");
        check(after == endState, "two dice: two draws");
        check(view.totalCaption == std::to_string(first + second),
              "two dice: the total is the sum");
        check(view.totalVisible, "two dice: the total shows");
    } else if (!view.one && !view.two) {
        check(view.texts == before.texts, "no die checked: the texts stay");
        check(after == state, "no die checked: nothing drawn");
        check(view.totalCaption == before.totalCaption && view.totalVisible == before.totalVisible,
              "no die checked: the total stays");
    }
    return 0;
}
