#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct TavrinTheme;

// What a shelf card and its thumbnail draw, apart from the painting: the
// layout inside a card of a given size, the type badge's text and the
// colours of each state. Pure; main thread or any.
namespace ShelfCardRules {

// The one size every thumbnail of the tray asks the thumbnail service for,
// whatever its frame, so the card and the hub row share one cache entry.
inline constexpr platform::Size thumbnailRequestSize{192, 128};

inline constexpr double contentInset = 8;
inline constexpr double textGap = 6;
inline constexpr double textBlockHeight = 32;
inline constexpr double cardCornerRadius = 12;
inline constexpr double thumbnailCornerRadius = 8;
inline constexpr double controlInset = 5;
inline constexpr double removeButtonSide = 18;
inline constexpr double badgeHeight = 15;
inline constexpr double badgePadding = 4;
inline constexpr double badgeCornerRadius = 4;
inline constexpr std::size_t badgeCharacterLimit = 5;
// The file's icon keeps this much room on every side until a thumbnail comes.
inline constexpr double iconInset = 8;

// The frames inside a card of `cardSize`, in the card's own coordinates (top
// left origin, y down). A card needs more than 16 x 54 points.
struct Layout final {
    platform::Rect card;
    platform::Rect thumbnail;
    platform::Rect textBlock;
};
Layout layout(platform::Size cardSize);

// The badge's text for a file: its extension upper-cased, then cut to the
// first five characters; none for a file without an extension (or a hidden
// file's bare name such as ".profile").
std::optional<std::string> badgeText(const std::filesystem::path& fileURL);

// A file name as one line of text: each run of line breaks, tabs and other
// control characters shows as one space, so that a name can neither wrap
// nor push what is under it out of its place. Text that is not well-formed
// UTF-8 shows its bad bytes as replacement characters.
std::string oneLineName(std::string_view name);

// The extension as a file manager names it: after the last dot of the last
// component, empty for none and for a leading dot alone.
std::string pathExtension(const std::filesystem::path& fileURL);

// The card's ground and border in one state.
struct CardStyle final {
    TavrinRGB fill;
    TavrinRGB border;
    double borderWidth = 1;
    // The check mark shows while the card is selected or under the pointer.
    double checkmarkOpacity = 0;
    bool showsRemoveButton = false;
};
CardStyle cardStyle(const TavrinTheme& theme, bool isSelected, bool isHovered);

// The size line's colour: secondary with increased contrast, else tertiary.
TavrinRGB sizeTextColor(const TavrinTheme& theme);
// The hairline of the thumbnail frame and the badge.
TavrinRGB frameLineColor(const TavrinTheme& theme);

} // namespace ShelfCardRules
