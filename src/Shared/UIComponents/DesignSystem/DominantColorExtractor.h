#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Platform/Background.h"
#include "Platform/ImageCodec.h"
#include "Platform/RunLoop.h"
#include "Shared/UIComponents/DesignSystem/ArtworkColors.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Reduces a cover image to two representative colours: the most vivid
// mid-tone and a colour of clearly different hue, or a darker shade of the
// first when the image has a single hue family. Decoding and analysis run on a
// background worker; the result comes back on the main loop.
class DominantColorExtractor final : public SharedInstance<DominantColorExtractor> {
public:
    static constexpr int kSampleSize = 32;

    using Completion = std::function<void(std::optional<ArtworkColors>)>;

    // The codec, worker and loop must outlive every extraction in flight; the
    // composition root's services live for the whole run.
    DominantColorExtractor(const platform::ImageCodec& codec, platform::Background& background,
                           platform::RunLoop& mainLoop);

    // Decodes `encodedImage` scaled to 32 × 32 and analyses it off the main
    // thread; `done` runs on the main loop with the colours, or none when the
    // bytes are no image or the image has no opaque pixel. Calls may overlap;
    // each result is delivered on its own.
    void extractArtworkColors(std::vector<std::uint8_t> encodedImage, Completion done) const;

    // The pure analysis of a decoded sample (any size; 32 × 32 in use). None
    // when no pixel has an alpha of 0.5 or more, or the pixel buffer is short.
    static std::optional<ArtworkColors> analyze(const platform::RGBAImage& sample);

private:
    const platform::ImageCodec& codec_;
    platform::Background& background_;
    platform::RunLoop& mainLoop_;
};
