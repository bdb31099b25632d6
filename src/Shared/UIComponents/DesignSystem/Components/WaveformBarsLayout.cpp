/*
 * Works out how tall each bar stands at a given moment and where it sits in a view. The functions
 * keep no state: the heights come from restingHeight or oscillatingHeight, and layout turns one
 * height per bar into rectangles.
 */
#include "Shared/UIComponents/DesignSystem/Components/WaveformBarsLayout.h"

#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"

#include <cmath>

namespace WaveformBarsLayout {

double restingHeight(const Metrics& metrics, bool playing) {
    return playing ? (metrics.minHeight + metrics.maxHeight) / 2 : metrics.minHeight;
}

double oscillatingHeight(const Metrics& metrics, int index, double elapsed) {
    const double local = elapsed + index * kPhaseStep;
    const double cycle = 2 * kHalfPeriod;
    // fmod keeps the sign of its first argument, so a negative time gives a negative phase; adding
    // one cycle brings it back into range.
    double phase = std::fmod(local, cycle);
    if (phase < 0) {
        phase += cycle;
    }
    // The way back plays the same ease in reverse.
    const double fraction = phase < kHalfPeriod ? phase / kHalfPeriod : 2 - phase / kHalfPeriod;
    // At one and a half half-periods the fraction is 2 - 1.5 = 0.5, halfway back down.
    return metrics.minHeight +
           (metrics.maxHeight - metrics.minHeight) * TavrinMotion::easeInEaseOut(fraction);
}

std::array<platform::Rect, kBarCount> layout(const Metrics& metrics, double width, double height,
                                             const std::array<double, kBarCount>& heights) {
    std::array<platform::Rect, kBarCount> bars{};
    // Negative when the view is narrower than the group, which then overhangs both sides equally.
    const double left = (width - metrics.frameWidth()) / 2;
    for (int i = 0; i < kBarCount; ++i) {
        const double centerX = left + (metrics.barWidth + metrics.spacing) * i + metrics.barWidth / 2;
        const double h = heights[static_cast<std::size_t>(i)];
        bars[static_cast<std::size_t>(i)] = {centerX - metrics.barWidth / 2, height / 2 - h / 2,
                                             metrics.barWidth, h};
    }
    return bars;
}

} // namespace WaveformBarsLayout
