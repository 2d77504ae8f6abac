// The roll behind the Roll button and the random source it draws from.
// Nothing here knows about windows: the roll reads and writes a DiceView,
// which the dice window binds to its controls and tests bind to plain data.
#pragma once

#include <cstdint>
#include <string>

namespace dice_roll {

// Which die a face picture belongs to.
enum class Die { First, Second };

// The controls a roll reads and writes. Faces are numbered 1 to 6.
class DiceView {
public:
    virtual ~DiceView() = default;

    virtual bool oneDieChecked() const = 0;
    virtual bool twoDiceChecked() const = 0;

    virtual void setDieText(Die die, const std::string &text) = 0;
    virtual std::string dieText(Die die) const = 0;

    virtual void setTotalCaption(const std::string &caption) = 0;
    virtual void setTotalVisible(bool visible) = 0;

    virtual void setFaceVisible(Die die, int face, bool visible) = 0;
};

// A UTC time of day; the seed is the milliseconds elapsed since midnight.
struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
};

constexpr std::uint32_t millisecondsPerDay = 24u * 60u * 60u * 1000u;

// The current UTC time of day from the system clock.
TimeOfDay utcTimeOfDay();

// Seeds the process-wide random source from the given time of day.
void seedAt(const TimeOfDay &time);

// Seeds the process-wide random source from the clock: seedAt(utcTimeOfDay()).
void seed();

// Returns a value from 0 to n - 1 and advances the random source; n must be positive.
std::uint32_t draw(std::uint32_t n);

// The random source's whole state: 0 until the first seeding.
std::uint32_t randomState();
void setRandomState(std::uint32_t state);

// One press of Roll: draws one or two dice as the checked radio button says,
// writes their texts and the total, and shows the faces matching the texts.
void roll(DiceView &view);

} // namespace dice_roll
