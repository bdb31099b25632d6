#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <optional>
#include <string_view>

// What a toast tells: one kind serves the notch's toast and the window's.
enum class TavrinToastKind { success, warning, danger, info };

// The kind's symbol and the colour it is drawn in.
struct TavrinToastIcon final {
    std::string_view name;
    TavrinRGB color;

    friend bool operator==(const TavrinToastIcon&, const TavrinToastIcon&) = default;
};

// The colours of a toast's pill in one theme.
struct TavrinToastLook final {
    TavrinRGB fill;
    // 1 point inside the capsule's edge.
    TavrinRGB outline;
    TavrinRGB shadow;
    TavrinRGB text;
    TavrinRGB actionText;

    friend bool operator==(const TavrinToastLook&, const TavrinToastLook&) = default;
};

// Where a toast's pieces go, in the pill's own coordinates (origin top left).
struct TavrinToastFrames final {
    double width = 0;
    double height = 0;
    // The text's column; the symbol and the action are centred on the pill.
    double textX = 0;
    double textWidth = 0;
    double actionX = 0;
};

// The short floating notice: a capsule with the kind's symbol, up to two
// lines of text and at most one action. It never times itself out.
namespace TavrinToastStyle {

inline constexpr double spacing = TavrinTokens::Space::s;
inline constexpr double horizontalPadding = TavrinTokens::Space::l;
inline constexpr double verticalPadding = 7;
inline constexpr double outlineWidth = 1;
inline constexpr double shadowBlur = 8;
inline constexpr double shadowOffsetY = 3;
inline constexpr int maximumLines = 2;
inline constexpr TavrinTextStyle symbolStyle = TavrinTextStyle::system(11, TavrinFontWeight::semibold);
inline constexpr TavrinTextStyle textStyle = TavrinTextStyle::callout;
inline constexpr TavrinTextStyle actionStyle = TavrinTextStyle::calloutStrong;

TavrinToastIcon icon(const TavrinTheme& theme, TavrinToastKind kind);
TavrinToastLook look(const TavrinTheme& theme);

// The window's toast draws in the opposite appearance of the window around
// it, so it stands out: a dark pill on a light window, a light one else.
TavrinTheme windowTheme(const TavrinTheme& environment);

// An action button needs both a title and something to run.
constexpr bool showsAction(bool hasTitle, bool hasAction) {
    return hasTitle && hasAction;
}

// The text's room when the pill may be `availableWidth` wide (the text
// gives way; symbol and action keep their widths). Never negative.
double textWidth(double availableWidth, double symbolWidth, std::optional<double> actionWidth);

// The pill around a text column `textWidth` wide and `textHeight` high:
// hugging its content, as high as its highest piece plus the padding.
TavrinToastFrames frames(double symbolWidth, double symbolHeight, double textWidth, double textHeight,
                         std::optional<platform::Size> action);

} // namespace TavrinToastStyle
