#pragma once

#include "Core/Modules/TavrinAction.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <string>

// Sizes, colours and texts of the notch's notice row, its capsule and its
// action button, apart from the widgets that draw them.
namespace ZodizNoticeStyle {

inline constexpr TavrinTextStyle textStyle = TavrinTextStyle::calloutStrong;

// The button: label padding at the sides, a fixed height, a capsule behind.
inline constexpr double buttonHorizontalPadding = 8;
inline constexpr double buttonHeight = 22;

// The row: badge, text (at most 2 lines, shrinking to 85 % first), space, button.
inline constexpr double rowSpacing = 9;
inline constexpr double rowHorizontalPadding = 16;
inline constexpr double badgeSize = 24;
inline constexpr double logoSize = 14;
inline constexpr int rowMaximumLines = 2;
inline constexpr double rowMinimumTextScale = 0.85;

// The capsule: one line and the button, hugging its content, centred in the
// width offered.
inline constexpr double capsuleSpacing = 8;
inline constexpr double capsuleVerticalPadding = 4;
inline constexpr double capsuleLeadingPadding = 12;
inline constexpr double capsuleOuterHorizontalPadding = 24;
inline constexpr double capsuleOuterBottomPadding = 6;
inline constexpr double capsuleBorderWidth = 1;
inline constexpr double shadowBlur = 6;
inline constexpr double shadowOffsetY = 2;

// The button's label: the action's title, localized.
std::string buttonTitle(TavrinNoticeAction action);

// 12 for a plain notice; 4 with a button, which sits close to the end.
double capsuleTrailingPadding(bool hasAction);
// A plain capsule lets clicks and hovers through to what lies beneath.
constexpr bool capsuleTakesPointer(bool hasAction) {
    return hasAction;
}

struct CapsuleLook final {
    TavrinRGB fill;
    TavrinRGB border;
    TavrinRGB shadow;
    TavrinRGB text;

    friend bool operator==(const CapsuleLook&, const CapsuleLook&) = default;
};
// Black at 0.12 in the light appearance, 0.35 otherwise; the border is the
// strong line with increased contrast, the hairline without.
CapsuleLook capsuleLook(const TavrinTheme& theme);

struct RowLook final {
    TavrinRGB badge;
    TavrinRGB text;

    friend bool operator==(const RowLook&, const RowLook&) = default;
};
RowLook rowLook(const TavrinTheme& theme);

struct ButtonLook final {
    TavrinRGB fill;
    TavrinRGB label;

    friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};
ButtonLook buttonLook(const TavrinTheme& theme);

} // namespace ZodizNoticeStyle
