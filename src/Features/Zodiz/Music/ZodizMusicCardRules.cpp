/*
 * Holds the music card's decisions as free functions without state of their own, so widgets pass
 * in what they know and get back a size, a text, a symbol name or a level. The layout class
 * derived from the available width steers the functions that differ between wide and narrow.
 * openApp() is the exception that acts on something outside, through the workspace it is given.
 */
#include "Features/Zodiz/Music/ZodizMusicCardRules.h"

#include "Features/Zodiz/Notices/ZodizNoticeStyle.h"

#include "Core/Localization/Loc.h"
#include "Platform/Workspace.h"

#include <algorithm>
#include <cmath>

namespace ZodizMusicCardRules {

LayoutClass layoutClass(double availableWidth) {
    // The bound is inclusive, and a NaN width compares false and so gives narrow.
    return availableWidth >= kWideMinimumWidth ? LayoutClass::wide : LayoutClass::narrow;
}

double coverSide(LayoutClass layout) {
    return layout == LayoutClass::wide ? 116 : 96;
}

double appIconSide(LayoutClass layout) {
    // Follows the cover: 58 in wide, 48 in narrow.
    return coverSide(layout) / 2;
}

double placeholderSymbolSize(LayoutClass layout) {
    return coverSide(layout) * 0.28;
}

CoverContent coverContent(bool hasArtwork, bool hasAppIcon) {
    // Artwork wins even when an app icon is available; the symbol is left for a track with
    // neither.
    if (hasArtwork) {
        return CoverContent::artwork;
    }
    return hasAppIcon ? CoverContent::appIcon : CoverContent::symbol;
}

std::string subtitle(const TrackInfo& track) {
    // Without an album the artist stands alone, with no dangling dash.
    if (track.album.empty()) {
        return track.artist;
    }
    return track.artist + " \u2014 " + track.album;
}

std::string eyebrowText(const TrackInfo& track, bool isPlaying, LayoutClass layout) {
    std::string text = track.displaySourceTitle();
    if (layout == LayoutClass::wide) {
        text += " \u00b7 ";
        text += loc(isPlaying ? "music.state.playing" : "music.state.paused");
    }
    return text;
}

std::string openAppLabel(const TrackInfo& track) {
    return loc("music.openApp", track.displaySourceTitle());
}

// Upper bounds are exclusive: 0.2 gives one wave, exactly 0.33F two and exactly 0.66F three. Zero
// and anything below it show the slashed speaker.
const char* speakerSymbol(float level) {
    if (level <= 0.0F) {
        return "speaker.slash.fill";
    }
    if (level < 0.33F) {
        return "speaker.wave.1.fill";
    }
    if (level < 0.66F) {
        return "speaker.wave.2.fill";
    }
    return "speaker.wave.3.fill";
}

std::vector<TransportControl> transportControls(const TrackInfo& track) {
    if (track.isSpotify()) {
        return {TransportControl::shuffle, TransportControl::previous, TransportControl::playPause,
                TransportControl::next, TransportControl::repeat};
    }
    return {TransportControl::previous, TransportControl::playPause, TransportControl::next};
}

double transportSpacing(LayoutClass layout) {
    return layout == LayoutClass::wide ? 18 : 12;
}

const char* playGlyph(bool isPlaying) {
    return isPlaying ? "pause.fill" : "play.fill";
}

double playGlyphOffset(bool isPlaying) {
    return isPlaying ? 0 : 1.5;
}

bool showsInlineVolume(LayoutClass layout, bool showVolumeSliderInline,
                       bool isTemporarilyShowingVolumeSlider) {
    // Wide ignores both flags, so either may stay set while the card changes width.
    return layout == LayoutClass::narrow && (showVolumeSliderInline || isTemporarilyShowingVolumeSlider);
}

std::optional<float> volumeForPointer(double x, double width) {
    // Written as a negation so that a NaN width is refused along with zero and negative ones. An
    // infinite width would otherwise divide to 0 and mute the output. With width 84, x = 63 gives
    // 0.75, x = -10 gives 0 and x = 100 gives 1.
    if (!(width > 0) || !std::isfinite(width) || !std::isfinite(x)) {
        return std::nullopt;
    }
    return static_cast<float>(std::clamp(x / width, 0.0, 1.0));
}

bool openApp(platform::Workspace& workspace, std::string_view bundleIdentifier) {
    const auto url = workspace.urlForApplication(bundleIdentifier);
    if (!url) {
        return false;
    }
    // True means the app was found and the opening requested, not that it has come up.
    workspace.openApplication(*url);
    return true;
}

double emptyStateBottomInset(double cardHeight, double neededHeight) {
    // The open notch's page ends 12 points above its bottom edge; the pill,
    // at its tallest (its one line beside its button), stands 6 points above
    // that edge. A small gap keeps the buttons visibly apart from it.
    constexpr double kPageBottomPadding = 12;
    constexpr double kGap = 4;
    const double pill = ZodizNoticeStyle::buttonHeight + 2 * ZodizNoticeStyle::capsuleVerticalPadding;
    // The part of the pill reaching into the page, plus the gap. With the 6 points named above, a
    // pill 28 high gives 28 + 6 - 12 + 4 = 26.
    const double band = pill + ZodizNoticeStyle::capsuleOuterBottomPadding - kPageBottomPadding + kGap;
    const double spare = cardHeight - neededHeight;
    if (!std::isfinite(spare) || spare <= 0) {
        return 0;
    }
    // Only spare height is given away, so the inset never squeezes the content. For a band of 26,
    // 10 spare points give 10 and 60 give 26.
    return std::min(band, spare);
}

} // namespace ZodizMusicCardRules
