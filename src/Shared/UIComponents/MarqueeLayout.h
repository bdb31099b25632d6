#pragma once

#include <array>
#include <string>
#include <string_view>

// The decisions and timing of a one-line scrolling text, apart from painting.
namespace MarqueeLayout {

// Gap between the two copies of an overlong line.
inline constexpr double kItemSpacing = 28;
// Fade widths at the strip's edges: the leading one only while travelling.
inline constexpr double kLeadingFade = 6;
inline constexpr double kTrailingFade = 10;
// A drawn row whose period differs from the cycle by more than this restarts it.
inline constexpr double kDistanceTolerance = 0.25;

enum class Form {
    still,     // fits: drawn once against the leading edge
    truncated, // too wide with reduce motion on: cut with an ellipsis
    scrolling, // too wide: two copies travelling left in a loop
};

// Too wide means strictly wider than offered; a line exactly as wide stays still.
constexpr Form form(double textWidth, double offeredWidth, bool reduceMotion) {
    if (textWidth > offeredWidth) {
        return reduceMotion ? Form::truncated : Form::scrolling;
    }
    return Form::still;
}

// The strip is always the font size plus 5 points high.
constexpr double lineHeight(double fontSize) {
    return fontSize + 5;
}

// The text's width rounded up to the next whole point.
double roundedTextWidth(double measuredWidth);

// Identifies the text and its size: "<text>|<size>", the size in its
// shortest exact decimal form with at least one fractional digit ("11.0").
std::string contentKey(std::string_view text, double fontSize);

// One scrolling loop.
struct Cycle final {
    std::string key;
    double distance = 0; // points travelled per loop: one copy plus the gap
    double spacing = kItemSpacing;
    double speed = 0; // points per second
    double hold = 0;  // seconds at rest at the start of each loop

    friend bool operator==(const Cycle&, const Cycle&) = default;
};

Cycle cycleFor(std::string_view text, double fontSize, double textWidth, double speed, double hold);

// The times of one loop. `runs` is false when the cycle cannot animate (no
// distance or speed): the text then rests at its start.
struct Timeline final {
    bool runs = false;
    double hold = 0;     // negative or not-a-number holds count as 0
    double travel = 0;   // distance / speed
    double duration = 0; // hold + travel
    double fadeRamp = 0; // how long the leading fade takes to grow in or out
    std::array<double, 3> travelKeyTimes{};
    std::array<double, 5> fadeKeyTimes{};
};

Timeline timeline(const Cycle& cycle);

// The four stop locations of the edge fade (clear, black, black, clear) for
// a strip `width` points wide.
std::array<double, 4> fadeLocations(double width, bool leadingFades);

// The row's horizontal offset (≤ 0) `elapsed` seconds after the loop started.
double offsetAt(const Timeline& timeline, double distance, double elapsed);
// The fade stops at that moment; the leading fade eases in linearly.
std::array<double, 4> fadeAt(const Timeline& timeline, double width, double elapsed);

} // namespace MarqueeLayout
