/*
 * Turns playback and focus state into the values the hub's widgets draw: a bar fraction, looked-up
 * texts, the miniature's state and the hero card's measures. No function here keeps anything
 * between calls; those given the audio service or the context read its published values at that
 * moment, so a caller asks again after a change. The progress and hero functions take plain
 * numbers and flags and need no service.
 */
#include "Features/Zodiz/Hub/ZodizHubRules.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinContext.h"
#include "Features/Zodiz/Hub/ZodizHubClock.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"

#include <algorithm>
#include <cmath>

namespace ZodizHubRules {

double timelineFraction(double currentTime, double duration) {
    // Negated rather than written as duration <= 0, so that a not-a-number duration, which fails
    // every comparison, also ends here.
    if (!(duration > 0) || std::isnan(currentTime)) {
        return 0;
    }
    const double fraction = currentTime / duration;
    // Infinity over infinity is not a number, and std::clamp would pass that through; an infinite
    // position over a finite length goes on and is held at 1.
    if (std::isnan(fraction)) {
        return 0;
    }
    return std::clamp(fraction, 0.0, 1.0);
}

bool showsTimeline(double duration) {
    return duration > 0;
}

std::string timelineAccessibilityLabel(double currentTime, double duration) {
    return loc("hub.zodiz.position", ZodizHubClock::text(currentTime), ZodizHubClock::text(duration));
}

std::string status(AudioMediaServiceProtocol& audio) {
    if (!audio.currentTrack().get().has_value()) {
        return loc("hub.zodiz.status.idle");
    }
    const std::optional<std::string>& appName = audio.activeAppName().get();
    const std::string player = appName.has_value() ? *appName : loc("hub.zodiz.player");
    return audio.isPlaying().get() ? loc("hub.zodiz.status.playing", player)
                                   : loc("hub.zodiz.status.paused", player);
}

std::string openLabel() {
    return loc("hub.home.openModule", loc("module.zodiz"));
}

PreviewState previewStatus(AudioMediaServiceProtocol& audio, const TavrinContext& context) {
    PreviewState state;
    // Returns before the audio service is read, so artwork and isPlaying keep their defaults
    // during a focus session.
    if (const std::optional<TavrinFocusClock>& focus = context.focusClock.get()) {
        state.kind = TavrinZodizPreviewLayout::Kind::focus;
        state.progress = focus->progress;
        state.time = focus->timeText;
        state.isRest = focus->isBreak;
        return state;
    }
    const std::optional<TrackInfo>& track = audio.currentTrack().get();
    if (!track.has_value()) {
        return state;
    }
    state.kind = TavrinZodizPreviewLayout::Kind::music;
    state.artwork = track->artwork;
    state.isPlaying = audio.isPlaying().get();
    return state;
}

const char* eyebrowKey(bool hasTrack, bool isFocusing, bool isPlaying) {
    if (!hasTrack) {
        return "hub.zodiz.now.music";
    }
    if (isFocusing) {
        return "hub.zodiz.now.focusing";
    }
    return isPlaying ? "hub.zodiz.now.playing" : "hub.zodiz.now.paused";
}

double HeroVariant::minimumWidth() const {
    return side + gap + heroColumnMinimumWidth;
}

HeroVariant heroVariant(double width) {
    // Relies on the variants running from widest to narrowest: their minimums are 420, 372 and
    // 332, so a width of 400 gets the side of 136.
    for (const HeroVariant& variant : heroVariants) {
        if (width >= variant.minimumWidth()) {
            return variant;
        }
    }
    return heroVariants.back();
}

double heroGlowOpacity(TavrinAppearance appearance) {
    return appearance == TavrinAppearance::light ? 0.16 : 0.26;
}

} // namespace ZodizHubRules
