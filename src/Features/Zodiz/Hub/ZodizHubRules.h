#pragma once

#include "Platform/ImageCodec.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinZodizPreviewLayout.h"
#include "Shared/UIComponents/DesignSystem/TavrinAppearance.h"

#include <array>
#include <memory>
#include <string>

class AudioMediaServiceProtocol;
class TavrinContext;

// What the notch module's hub pieces (the home tile, the progress line and
// the now-playing hero card) show, decided apart from their widgets. Texts
// are looked up with loc; everything runs on the main thread.
namespace ZodizHubRules {

// --- progress line

// The bar's fill: position over length bounded to 0...1; 0 without a
// positive length or with a position that is not a number.
double timelineFraction(double currentTime, double duration);
// Whether an embedding view shows a progress line for a track this long.
bool showsTimeline(double duration);
// "hub.zodiz.position" with the elapsed and the total time text, in that order.
std::string timelineAccessibilityLabel(double currentTime, double duration);

// --- home tile

// "hub.zodiz.status.idle" without a track; else playing or paused, naming
// the player (its app name, or "hub.zodiz.player" when none is known; an
// empty name stays empty).
std::string status(AudioMediaServiceProtocol& audio);
// The card's open-button label: "hub.home.openModule" with the module name.
std::string openLabel();

// The state of the notch miniature. A focus clock wins over music.
struct PreviewState final {
    TavrinZodizPreviewLayout::Kind kind = TavrinZodizPreviewLayout::Kind::idle;
    // music: the track's cover, none without one.
    std::shared_ptr<const platform::RGBAImage> artwork;
    bool isPlaying = false;
    // focus: the clock's progress, time text and whether it is a break
    // (whether it is paused is not shown).
    double progress = 0;
    std::string time;
    bool isRest = false;
};
PreviewState previewStatus(AudioMediaServiceProtocol& audio, const TavrinContext& context);

// --- hero card

// The eyebrow's key, first match wins: no track "hub.zodiz.now.music" (a
// focus session too), focusing "hub.zodiz.now.focusing" (playing or not),
// playing "hub.zodiz.now.playing", else "hub.zodiz.now.paused".
const char* eyebrowKey(bool hasTrack, bool isFocusing, bool isPlaying);

// One layout of the now-playing row: the artwork's side and its gap to the
// text column, which is at least heroColumnMinimumWidth wide.
struct HeroVariant final {
    double side = 0;
    double gap = 0;
    double minimumWidth() const;
    friend bool operator==(const HeroVariant&, const HeroVariant&) = default;
};
inline constexpr double heroColumnMinimumWidth = 210;
inline constexpr std::array<HeroVariant, 3> heroVariants{{{184, 26}, {136, 26}, {104, 18}}};
// The first variant that fits `width`; the last when none does (a width that
// is not a number fits none).
HeroVariant heroVariant(double width);
// The opacity of the accent glow behind the card: softer on a light ground.
double heroGlowOpacity(TavrinAppearance appearance);

} // namespace ZodizHubRules
