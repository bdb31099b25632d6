/*
 * Picks two colours from a cover by scoring its pixels. extractArtworkColors hands the bytes to
 * the background worker, which decodes them to a small sample and runs analyze on it; the result
 * goes to the completion through the main loop. analyze walks the sample once, summing the opaque
 * pixels for an average and collecting the vivid ones as candidates, then chooses the primary by
 * score and the secondary by score among distant hues. It touches no member, so overlapping
 * extractions share no working state.
 */
#include "Shared/UIComponents/DesignSystem/DominantColorExtractor.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <span>
#include <utility>

namespace {

// Pixels more transparent than this say nothing about the cover.
constexpr double kAlphaThreshold = 0.5;
// Near-black and near-white pixels are never a colour of the cover, however tinted.
constexpr double kMinimumMean = 0.12;
constexpr double kMaximumMean = 0.92;
// Chroma here is the largest channel minus the smallest, on a 0 to 1 scale; greys score 0.
constexpr double kMinimumChroma = 0.14;
// Scores favour mid-tones.
constexpr double kScorePeakMean = 0.55;
// Hues closer than this are one family and never make a second colour.
constexpr double kHueSeparation = 25.0 / 360.0;
constexpr double kFallbackDarkening = 0.18;
// Keeps the derived second colour from sinking into black.
constexpr double kFallbackLightnessFloor = 0.2;

struct Candidate {
    TavrinRGB color;
    double score = 0;
};

// The first candidate with the highest score among those `accept` lets
// through, so that equal scores go to the pixel visited first.
template <class Accept> const Candidate* best(const std::vector<Candidate>& candidates, Accept accept) {
    const Candidate* winner = nullptr;
    for (const auto& candidate : candidates) {
        if (accept(candidate) && (winner == nullptr || candidate.score > winner->score)) {
            winner = &candidate;
        }
    }
    return winner;
}

double hueDistance(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, 1.0 - d);
}

} // namespace

DominantColorExtractor::DominantColorExtractor(const platform::ImageCodec& codec,
                                               platform::Background& background, platform::RunLoop& mainLoop)
    : codec_(codec), background_(background), mainLoop_(mainLoop) {}

void DominantColorExtractor::extractArtworkColors(std::vector<std::uint8_t> encodedImage,
                                                  Completion done) const {
    // The job captures the codec pointer rather than `this`, so it depends on the codec's lifetime
    // and not on the extractor's.
    const platform::ImageCodec* codec = &codec_;
    background_.deliver<std::optional<ArtworkColors>>(
        mainLoop_,
        [codec, bytes = std::move(encodedImage)]() -> std::optional<ArtworkColors> {
            // The span only views the bytes; the closure owns them, which keeps them valid while
            // the worker decodes.
            const auto sample =
                codec->decodeScaled(std::span<const std::uint8_t>(bytes), kSampleSize, kSampleSize);
            if (!sample) {
                return std::nullopt;
            }
            return analyze(*sample);
        },
        std::move(done));
}

std::optional<ArtworkColors> DominantColorExtractor::analyze(const platform::RGBAImage& sample) {
    if (sample.width <= 0 || sample.height <= 0) {
        return std::nullopt;
    }
    // Widened before multiplying, so large dimensions don't overflow int. The check below guards
    // the unchecked pixel reads in the loop.
    const std::size_t needed =
        static_cast<std::size_t>(sample.width) * static_cast<std::size_t>(sample.height) * 4;
    if (sample.pixels.size() < needed) {
        return std::nullopt;
    }

    double sumRed = 0;
    double sumGreen = 0;
    double sumBlue = 0;
    std::size_t opaqueCount = 0;
    std::vector<Candidate> candidates;
    candidates.reserve(static_cast<std::size_t>(sample.width) * static_cast<std::size_t>(sample.height));

    for (int y = 0; y < sample.height; ++y) {
        for (int x = 0; x < sample.width; ++x) {
            const std::uint8_t* p = sample.pixel(x, y);
            const double alpha = p[3] / 255.0;
            if (alpha < kAlphaThreshold) {
                continue;
            }
            const double r = p[0] / 255.0;
            const double g = p[1] / 255.0;
            const double b = p[2] / 255.0;
            // Summed before the brightness and chroma filters, so the average also covers the
            // greys, blacks and whites that never become candidates.
            sumRed += r;
            sumGreen += g;
            sumBlue += b;
            ++opaqueCount;

            const double mean = (r + g + b) / 3.0;
            if (mean < kMinimumMean || mean > kMaximumMean) {
                continue;
            }
            const double chroma = std::max({r, g, b}) - std::min({r, g, b});
            if (chroma < kMinimumChroma) {
                continue;
            }
            // For (0.8, 0.4, 0.3) the mean is 0.5 and the chroma 0.5, so the score is 0.5 × (1 -
            // 0.05) = 0.475.
            candidates.push_back({TavrinRGB(r, g, b, 1.0), chroma * (1.0 - std::abs(mean - kScorePeakMean))});
        }
    }

    if (opaqueCount == 0) {
        return std::nullopt;
    }
    // A cover without vivid pixels, such as a black-and-white photo, gets its average for both
    // colours. The division is sound because opaqueCount is above zero here.
    if (candidates.empty()) {
        const auto n = static_cast<double>(opaqueCount);
        const TavrinRGB average(sumRed / n, sumGreen / n, sumBlue / n, 1.0);
        return ArtworkColors{average, average};
    }

    // Candidates exist at this point and the filter accepts each one, so the pointer is never
    // null.
    const Candidate* primary = best(candidates, [](const Candidate&) { return true; });
    const double primaryHue = primary->color.hsl().hue;
    const Candidate* secondary = best(candidates, [primaryHue](const Candidate& candidate) {
        return hueDistance(candidate.color.hsl().hue, primaryHue) >= kHueSeparation;
    });
    if (secondary != nullptr) {
        return ArtworkColors{primary->color, secondary->color};
    }
    const double lightness = primary->color.hsl().lightness;
    // A lightness of 0.5 becomes 0.32; 0.3 would fall to 0.12 and stops at 0.2 instead.
    return ArtworkColors{primary->color, primary->color.withLightness(std::max(lightness - kFallbackDarkening,
                                                                               kFallbackLightnessFloor))};
}
