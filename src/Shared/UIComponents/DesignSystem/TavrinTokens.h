#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinAppearance.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Design tokens of the interface: the colour tables of each appearance, the
// accent choices and their tuning, and the fixed metrics of the views.
namespace TavrinTokens {

// The fifteen neutral colours of one appearance.
struct Neutrals final {
    TavrinRGB surfaceZodiz;
    TavrinRGB card;
    TavrinRGB cardRaised;
    TavrinRGB control;
    TavrinRGB controlOn;
    TavrinRGB window;
    TavrinRGB windowContent;
    TavrinRGB windowCard;
    TavrinRGB hairline;
    TavrinRGB strongLine;
    TavrinRGB panelLine;
    TavrinRGB track;
    TavrinRGB textPrimary;
    TavrinRGB textSecondary;
    TavrinRGB textTertiary;

    friend bool operator==(const Neutrals&, const Neutrals&) = default;
};

// The thirteen brand roles of one appearance for one accent.
struct Brand final {
    TavrinRGB accent;
    TavrinRGB accentText;
    double accentSoftAlpha = 0;
    TavrinRGB accentEnd;
    TavrinRGB rest;
    TavrinRGB restText;
    TavrinRGB success;
    TavrinRGB successText;
    TavrinRGB warning;
    TavrinRGB warningText;
    TavrinRGB danger;
    TavrinRGB dangerText;
    TavrinRGB onAccent;

    friend bool operator==(const Brand&, const Brand&) = default;
};

// One accent the user can pick: the localization key of its name and its colour.
struct AccentOption final {
    std::string key;
    TavrinRGB color;

    std::string hex() const { return color.hexString(); }

    friend bool operator==(const AccentOption&, const AccentOption&) = default;
};

// The colours of a hub tile.
struct Tile final {
    TavrinRGB top;
    TavrinRGB bottom;
    TavrinRGB line;
    TavrinRGB highlight;

    friend bool operator==(const Tile&, const Tile&) = default;
};

// A tuned accent fill and the ink drawn on it.
struct TunedAccent final {
    TavrinRGB fill;
    TavrinRGB ink;

    friend bool operator==(const TunedAccent&, const TunedAccent&) = default;
};

// Named colours.
inline constexpr TavrinRGB mandarina = TavrinRGB::fromHex(0xE8833A, 1);
inline constexpr TavrinRGB brasa = TavrinRGB::fromHex(0xC2552A, 1);
inline constexpr TavrinRGB miel = TavrinRGB::fromHex(0xE3B866, 1);
inline constexpr TavrinRGB liquidTint = TavrinRGB::fromHex(0x0B0B10, 0.8);
// The dark ink drawn on light accent fills.
inline constexpr TavrinRGB accentDarkInk = TavrinRGB::fromHex(0x1A1308, 1);

// The tables of an appearance, built on each call.
Neutrals neutrals(TavrinAppearance appearance);
Brand brand(TavrinAppearance appearance);
// The brand table rebuilt for a chosen accent and optional end colour, so that
// the fill, its ink and accent text stay legible on the appearance's grounds.
Brand brand(TavrinAppearance appearance, const TavrinRGB& accent, const std::optional<TavrinRGB>& accentEnd);

// Hub tiles of an appearance.
Tile tile(TavrinAppearance appearance);
// The opaque colour a window card shows: the card over the content over the window.
TavrinRGB windowCardGround(TavrinAppearance appearance);
// Opacity of the glow of live hub tiles.
inline constexpr double liveGlowAlpha = 0.32;

// The twelve accent choices in display order.
const std::vector<AccentOption>& accentPalette();
// Accent colours of earlier visual styles and the colour that replaced each,
// as "#" and six upper-case hexadecimal digits.
const std::map<std::string, std::string>& retunedAccents();

// Accent tuning.
// The six opaque backgrounds an accent is measured against.
std::vector<TavrinRGB> accentGrounds(TavrinAppearance appearance);
// White or the dark ink, whichever contrasts more with the fill (a tie gives the dark ink).
TavrinRGB accentInk(const TavrinRGB& fill);
// At least 3.0 against every ground, and its ink at least 4.5 against it.
bool meetsAccentContrast(const TavrinRGB& color, const std::vector<TavrinRGB>& grounds);
// The colour moved into the lightness window of interface accents, saturation capped.
TavrinRGB interfaceAccent(const TavrinRGB& color, TavrinAppearance appearance);
// The nearest lightness of the colour's hue that passes, or the best compromise.
TunedAccent tunedAccent(const TavrinRGB& color, const std::vector<TavrinRGB>& grounds);

// Metrics in points. A name ending in Window is the hub window's size, the
// other the notch's.
namespace Radius {
inline constexpr double panelOpen = 20;
inline constexpr double panelClosed = 14;
inline constexpr double card = 14;
inline constexpr double small = 12;
inline constexpr double button = 10;
inline constexpr double field = 9;
inline constexpr double tile = 7;
inline constexpr double cover = 12;
inline constexpr double coverSmall = 5;
inline constexpr double cardHub = 16;
inline constexpr double moduleIcon = 9;
} // namespace Radius

namespace Height {
inline constexpr double primaryButton = 34;
inline constexpr double primaryButtonWindow = 32;
inline constexpr double secondaryButton = 30;
inline constexpr double secondaryButtonWindow = 28;
inline constexpr double iconButton = 26;
inline constexpr double iconButtonWindow = 28;
inline constexpr double segmented = 26;
inline constexpr double segmentedWindow = 28;
inline constexpr double field = 30;
inline constexpr double row = 40;
inline constexpr double progress = 4;
inline constexpr double moduleIcon = 32;
inline constexpr double moduleIconLarge = 48;
inline constexpr double sidebarRow = 34;
inline constexpr double suggestion = 48;
inline constexpr double segmentBar = 8;
inline constexpr double zodizPreview = 28;
} // namespace Height

namespace Space {
inline constexpr double xxs = 4;
inline constexpr double xs = 6;
inline constexpr double s = 8;
inline constexpr double m = 10;
inline constexpr double l = 12;
inline constexpr double xl = 16;
inline constexpr double card = 16;
inline constexpr double hero = 20;
} // namespace Space

// The expanded notch layout.
namespace Zodiz {
inline constexpr double contentHeight = 170;
inline constexpr double tabBarHeight = 30;
inline constexpr double horizontalMargin = 16;
inline constexpr double minContentWidth = 428;
inline constexpr double maxContentWidth = 588;
inline constexpr double wingWidth = 44;
inline constexpr double wingExtraWidth = 24;
} // namespace Zodiz

} // namespace TavrinTokens
