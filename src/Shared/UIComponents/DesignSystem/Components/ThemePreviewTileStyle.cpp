/*
 * Supplies the colours and geometry of a theme tile's miniature and caption. The miniature's parts
 * use fixed colours and scale with the sizes passed in, while look alone reads the current theme.
 * kind turns a stored name into the value notchLook takes, notchFrame gives the notch's size, and
 * notchMarks lays out the marks inside a notch of that size, in its own coordinates.
 */
#include "Shared/UIComponents/DesignSystem/Components/ThemePreviewTileStyle.h"

#include <algorithm>

namespace ThemePreviewTileStyle {

ThemePreviewKind kind(std::string_view name) {
    if (name == "light") {
        return ThemePreviewKind::light;
    }
    if (name == "liquid") {
        return ThemePreviewKind::liquid;
    }
    if (name == "system") {
        return ThemePreviewKind::system;
    }
    return ThemePreviewKind::dark;
}

// The system kind gets the plain dark look here; nothing in the result tells of the split, so
// painting both halves takes a second call for light.
ThemePreviewNotchLook notchLook(ThemePreviewKind kind) {
    constexpr TavrinRGB lightInk = TavrinRGB::fromHex(0xF2F2F5, 1);
    switch (kind) {
    case ThemePreviewKind::light:
        return {{1, 1, 1, 1}, TavrinRGB::fromHex(0x1C1C1E, 1), std::nullopt};
    case ThemePreviewKind::liquid:
        return {TavrinRGB::fromHex(0x16141E, 0.62), lightInk, TavrinRGB{1, 1, 1, 0.25}};
    case ThemePreviewKind::dark:
    case ThemePreviewKind::system:
        break;
    }
    return {{0, 0, 0, 1}, lightInk, std::nullopt};
}

ThemePreviewTileLook look(const TavrinTheme& theme, bool isSelected) {
    ThemePreviewTileLook result;
    result.border = isSelected ? theme.accent() : theme.hairline();
    result.borderWidth = isSelected ? 2 : 1;
    result.showsBadge = isSelected;
    result.title = isSelected ? theme.textPrimary() : theme.textSecondary();
    result.titleStyle = isSelected ? TavrinTextStyle::bodyStrong : TavrinTextStyle::body;
    result.descriptor = theme.textTertiary();
    return result;
}

ThemePreviewGlow violetGlow(double width, double height) {
    // The radius depends on the width alone, so the glow stays a circle. In a 200 by 78 preview it
    // is centred at (40, 70.2) with radius 100.
    return {TavrinRGB::fromHex(0x7B4DFF, 0.6), {width * 0.2, height * 0.9}, width * 0.5};
}

ThemePreviewGlow orangeGlow(double width, double height) {
    return {TavrinRGB::fromHex(0xFF7A3D, 0.5), {width * 0.85, height * 0.2}, width * 0.45};
}

platform::Rect notchFrame(double width, double height) {
    const double notchWidth = width * notchWidthShare;
    return {(width - notchWidth) / 2, 0, notchWidth, height * notchHeightShare};
}

double seamX(double width) {
    // The notch is centred, so the preview's middle is also the notch's own middle.
    return width / 2;
}

// Only the artwork's side follows the height; the bars take their lengths from the width and keep
// fixed heights and gaps. For a notch 50 high the artwork is 25 square, the bars start at x 41,
// and their tops lie at 9, 17 and 28.
ThemePreviewNotchMarks notchMarks(double notchWidth, double notchHeight) {
    constexpr double rowSpacing = 7;
    constexpr double barSpacing = 4;
    constexpr double progressTopPadding = 4;
    ThemePreviewNotchMarks marks;
    const double side = notchHeight * 0.5;
    marks.artwork = {notchPadding, notchPadding, side, side};
    const double barsX = notchPadding + side + rowSpacing;
    marks.titleBar = {barsX, notchPadding, notchWidth * 0.36, 4};
    marks.subtitleBar = {barsX, marks.titleBar.y + marks.titleBar.height + barSpacing, notchWidth * 0.24, 3};
    const double progressY = marks.subtitleBar.y + marks.subtitleBar.height + barSpacing + progressTopPadding;
    marks.progressTrack = {barsX, progressY, notchWidth * 0.45, 3};
    // Shares the track's origin and height, so it covers the first two thirds of it (0.3 of 0.45).
    marks.progressFill = {barsX, progressY, notchWidth * 0.3, 3};
    return marks;
}

CaptionWidths captionWidths(double rowWidth, double idealTitleWidth, double idealDescriptorWidth) {
    const double title = std::max(idealTitleWidth, 0.0);
    const double descriptor = std::max(idealDescriptorWidth, 0.0);
    // Two gaps and the smallest spacer come off first; a row too narrow for them leaves 0 for both
    // texts.
    const double room = std::max(rowWidth - 2 * captionSpacing - minimumSpacer, 0.0);
    if (title + descriptor <= room) {
        return {title, descriptor};
    }
    // Past this point the two don't fit together, so at most one can be within half. With room
    // 100, ideals of 30 and 90 give 30 and 70, 80 and 40 give 60 and 40, and 70 and 80 give 50
    // each.
    const double half = room / 2;
    if (title <= half) {
        return {title, room - title};
    }
    if (descriptor <= half) {
        return {room - descriptor, descriptor};
    }
    return {half, half};
}

} // namespace ThemePreviewTileStyle
