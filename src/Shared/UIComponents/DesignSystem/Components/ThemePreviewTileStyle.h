#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <optional>
#include <string_view>

// Which miniature a theme tile paints.
enum class ThemePreviewKind { dark, light, liquid, system };

// The body of one miniature notch: fill, the ink of its marks and, for the
// translucent one only, an outline centred on its edge.
struct ThemePreviewNotchLook final {
    TavrinRGB fill;
    TavrinRGB ink;
    std::optional<TavrinRGB> outline;

    friend bool operator==(const ThemePreviewNotchLook&, const ThemePreviewNotchLook&) = default;
};

// The parts of a theme tile that follow the theme: border, badge, caption.
struct ThemePreviewTileLook final {
    TavrinRGB border;
    double borderWidth = 1;
    bool showsBadge = false;
    TavrinRGB title;
    TavrinTextStyle titleStyle;
    TavrinRGB descriptor;

    friend bool operator==(const ThemePreviewTileLook&, const ThemePreviewTileLook&) = default;
};

// A radial glow of the wallpaper: its colour at the centre fading to clear.
struct ThemePreviewGlow final {
    TavrinRGB color;
    platform::Point center;
    double radius = 0;
};

// The marks of a miniature notch, in its own coordinates (origin top left).
struct ThemePreviewNotchMarks final {
    platform::Rect artwork;
    platform::Rect titleBar;
    platform::Rect subtitleBar;
    platform::Rect progressTrack;
    platform::Rect progressFill;
};

// The tile with which the appearance settings offer a theme: a fixed
// miniature above a caption, an accent border and a check when chosen. The
// miniature's colours never follow the theme.
namespace ThemePreviewTileStyle {

inline constexpr double previewHeight = 78;
inline constexpr double previewRadius = TavrinTokens::Radius::button;
inline constexpr double spacing = TavrinTokens::Space::s;
inline constexpr double captionSpacing = 8;
inline constexpr double minimumSpacer = TavrinTokens::Space::xxs;
inline constexpr double badgeSize = 18;
inline constexpr double badgeInset = TavrinTokens::Space::xs;
inline constexpr std::string_view badgeSymbol = "checkmark";
inline constexpr TavrinTextStyle badgeStyle = TavrinTextStyle::system(8, TavrinFontWeight::heavy);
inline constexpr TavrinTextStyle descriptorStyle = TavrinTextStyle::callout;
inline constexpr double notchWidthShare = 0.76;
inline constexpr double notchHeightShare = 0.66;
inline constexpr double notchCornerRadius = 9;
inline constexpr double notchPadding = 9;
inline constexpr double artworkRadius = 4;

inline constexpr TavrinRGB wallpaperTop = TavrinRGB::fromHex(0x26305A, 1);
inline constexpr TavrinRGB wallpaperBottom = TavrinRGB::fromHex(0x111528, 1);
inline constexpr TavrinRGB artworkStart = TavrinRGB::fromHex(0x3FC6C0, 1);
inline constexpr TavrinRGB artworkEnd = TavrinRGB::fromHex(0x123E6B, 1);
inline constexpr TavrinRGB progressStart = TavrinRGB::fromHex(0x3FC6C0, 1);
inline constexpr TavrinRGB progressEnd = TavrinRGB::fromHex(0x6A78F2, 1);
inline constexpr double titleBarOpacity = 0.85;
inline constexpr double subtitleBarOpacity = 0.4;
inline constexpr double trackOpacity = 0.15;

// The kind by its stored name, compared exactly; anything else paints dark.
ThemePreviewKind kind(std::string_view name);

// The body of a single-appearance notch; the split "system" notch is the
// dark one's left half beside the light one's right half.
ThemePreviewNotchLook notchLook(ThemePreviewKind kind);

ThemePreviewTileLook look(const TavrinTheme& theme, bool isSelected);

// The violet glow low on the left and the orange one high on the right, in
// a preview `width` by `height`.
ThemePreviewGlow violetGlow(double width, double height);
ThemePreviewGlow orangeGlow(double width, double height);

// The notch hanging from the preview's top edge, centred.
platform::Rect notchFrame(double width, double height);
// Where the split notch's dark half ends and the light half begins.
double seamX(double width);

ThemePreviewNotchMarks notchMarks(double notchWidth, double notchHeight);

// How the caption row shares its width between the title (which may wrap)
// and the descriptor (one line): each gets what it needs when both fit,
// else an even share, with what one leaves going to the other.
struct CaptionWidths final {
    double title = 0;
    double descriptor = 0;
};
CaptionWidths captionWidths(double rowWidth, double idealTitleWidth, double idealDescriptorWidth);

} // namespace ThemePreviewTileStyle
