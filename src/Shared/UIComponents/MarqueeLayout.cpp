/*
 * Computes the loop of a scrolling line and where its text and edge fades stand at a given moment.
 * A cycle becomes a timeline once, and the offset and fade functions then read that timeline with
 * the elapsed time, sharing one phase so that both stay in step.
 */
#include "Shared/UIComponents/MarqueeLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace MarqueeLayout {

double roundedTextWidth(double measuredWidth) {
    return std::ceil(measuredWidth);
}

std::string contentKey(std::string_view text, double fontSize) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), fontSize);
    std::string number(buffer.data(), result.ptr);
    // A whole size prints without a fraction, so "11" becomes "11.0"; exponent forms, infinities
    // and not-a-number are left as they are.
    if (number.find_first_of(".eEn") == std::string::npos) {
        number += ".0";
    }
    std::string key(text);
    key += '|';
    key += number;
    return key;
}

Cycle cycleFor(std::string_view text, double fontSize, double textWidth, double speed, double hold) {
    return {contentKey(text, fontSize), textWidth + kItemSpacing, kItemSpacing, speed, hold};
}

Timeline timeline(const Cycle& cycle) {
    Timeline result;
    if (!(cycle.distance > 0) || !(cycle.speed > 0)) {
        return result;
    }
    const double travel = cycle.distance / cycle.speed;
    // A division of valid inputs can still overflow to infinity or round down to zero.
    if (!(travel > 0) || !std::isfinite(travel)) {
        return result;
    }
    const double hold = cycle.hold > 0 && std::isfinite(cycle.hold) ? cycle.hold : 0.0;
    const double total = hold + travel;
    // At most a quarter of the travel, so the ramps in and out cannot overlap and the key times
    // stay in order. A travel of 4 s with a hold of 2 s gives a ramp of 0.15 s and a last fade-out
    // start of 5.85 / 6 = 0.975.
    const double fade = std::min(travel * 0.25, 0.15);
    result.runs = true;
    result.hold = hold;
    result.travel = travel;
    result.duration = total;
    result.fadeRamp = fade;
    result.travelKeyTimes = {0, hold / total, 1};
    result.fadeKeyTimes = {0, hold / total, (hold + fade) / total, (total - fade) / total, 1};
    return result;
}

std::array<double, 4> fadeLocations(double width, bool leadingFades) {
    if (!(width > 0)) {
        return {0, 0, 1, 1};
    }
    // Both limits meet at 0.5, which keeps the stops in order on a strip narrower than its fades.
    const double leading = leadingFades ? std::min(kLeadingFade / width, 0.5) : 0.0;
    const double trailing = std::max(1 - kTrailingFade / width, 0.5);
    return {0, leading, trailing, 1};
}

namespace {

double phaseOf(const Timeline& timeline, double elapsed) {
    if (!timeline.runs || !(elapsed > 0)) {
        return 0;
    }
    return std::fmod(elapsed, timeline.duration);
}

} // namespace

double offsetAt(const Timeline& timeline, double distance, double elapsed) {
    const double phase = phaseOf(timeline, elapsed);
    if (!timeline.runs || phase <= timeline.hold) {
        return 0;
    }
    // Near the end of a loop this approaches -distance, where the second copy stands at the first
    // one's start, so the wrap to 0 shows no jump.
    return -distance * (phase - timeline.hold) / timeline.travel;
}

std::array<double, 4> fadeAt(const Timeline& timeline, double width, double elapsed) {
    const auto resting = fadeLocations(width, false);
    if (!timeline.runs) {
        return resting;
    }
    const auto travelling = fadeLocations(width, true);
    const double phase = phaseOf(timeline, elapsed);
    const double start = timeline.hold;
    const double end = timeline.duration;
    double amount = 0;
    if (phase <= start) {
        amount = 0;
    } else if (timeline.fadeRamp <= 0) {
        amount = 1;
    } else if (phase < start + timeline.fadeRamp) {
        amount = (phase - start) / timeline.fadeRamp;
    } else if (phase <= end - timeline.fadeRamp) {
        amount = 1;
    } else {
        amount = (end - phase) / timeline.fadeRamp;
    }
    std::array<double, 4> stops{};
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // Only the second stop differs between the two sets. At width 100 and halfway up the ramp
        // it is 0.06 * 0.5 = 0.03.
        stops[i] = resting[i] + (travelling[i] - resting[i]) * amount;
    }
    return stops;
}

} // namespace MarqueeLayout
