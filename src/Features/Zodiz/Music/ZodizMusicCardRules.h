#pragma once

#include "Features/Zodiz/Music/Models/TrackInfo.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Workspace;
}

// What the notch's music page shows and does, apart from drawing it: the
// layout class, sizes, texts, symbols and which controls appear. Pure, so
// that the card's view only draws what these return.
namespace ZodizMusicCardRules {

// The page is wide from this width on (the default notch's 520 minus 32).
inline constexpr double kWideMinimumWidth = 488;
// How long the notch stays held open after a slider drag ends.
inline constexpr double kSliderReleaseDelay = 0.3;

enum class LayoutClass { wide, narrow };
LayoutClass layoutClass(double availableWidth);

// The cover's side: 116 wide, 96 narrow; the app-icon placeholder is half
// of it and the placeholder symbol 0.28 of it.
double coverSide(LayoutClass layout);
double appIconSide(LayoutClass layout);
double placeholderSymbolSize(LayoutClass layout);

// What stands in the cover's square.
enum class CoverContent { artwork, appIcon, symbol };
CoverContent coverContent(bool hasArtwork, bool hasAppIcon);

// The artist alone without an album, else artist, " — " and album.
std::string subtitle(const TrackInfo& track);
// Wide: the source, " · " and the playing state; narrow: the source alone.
std::string eyebrowText(const TrackInfo& track, bool isPlaying, LayoutClass layout);
// The text of the cover's tooltip and accessible name: "music.openApp"
// filled with the source title (outside text: the view shows it plain).
std::string openAppLabel(const TrackInfo& track);

// The speaker glyph for an output level in 0...1.
const char* speakerSymbol(float level);

// Controls of the transport group, in order: shuffle and repeat only for the
// streaming player's tracks.
enum class TransportControl { shuffle, previous, playPause, next, repeat };
std::vector<TransportControl> transportControls(const TrackInfo& track);
double transportSpacing(LayoutClass layout);

// "pause.fill" while playing, "play.fill" shifted 1.5 points right while
// paused, so that the triangle looks centred in its circle.
const char* playGlyph(bool isPlaying);
double playGlyphOffset(bool isPlaying);

// Whether the timeline slot holds the inline volume row: only in the narrow
// layout, while the user opened it or the HUD shows its slider a moment.
bool showsInlineVolume(LayoutClass layout, bool showVolumeSliderInline,
                       bool isTemporarilyShowingVolumeSlider);

// The level a pointer at `x` on a volume bar `width` wide asks for, clamped
// to 0...1; none when the bar has no width yet (or either value is not
// finite), so that such a click sets nothing rather than muting the output.
std::optional<float> volumeForPointer(double x, double width);

// Opens the installed app with this identifier (raised when it runs);
// nothing when none is installed. Answers whether one was opened.
bool openApp(platform::Workspace& workspace, std::string_view bundleIdentifier);

// How far above the card's bottom edge the empty state ends, given the
// card's height and the height its stack needs: clear of the notice pill
// that the open notch lays over the bottom of its page, as far as the room
// allows (centred in the whole card when there is no more room than that).
double emptyStateBottomInset(double cardHeight, double neededHeight);

// A player the empty page offers to open, in the order of its buttons; the
// page shows only those installed here.
struct EmptyStateOffer {
    std::string_view titleKey;
    std::string_view symbol;
    std::string_view bundleIdentifier;
};
inline constexpr EmptyStateOffer kEmptyStateOffers[] = {
    {"music.openSpotify", "dot.radiowaves.left.and.right", "com.spotify.client"},
    {"music.openAppleMusic", "music.note", "com.apple.Music"},
};
inline constexpr std::span<const EmptyStateOffer> emptyStateOffers() {
    return kEmptyStateOffers;
}

} // namespace ZodizMusicCardRules
