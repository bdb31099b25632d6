/*
 * Derives a notice's texts, spacing and colours from its action and the theme. Each look is built
 * anew from the theme passed in and nothing is kept between calls, so a look taken earlier has to
 * be asked for again when the theme changes.
 */
#include "Features/Zodiz/Notices/ZodizNoticeStyle.h"

#include "Core/Localization/Loc.h"

namespace ZodizNoticeStyle {

std::string buttonTitle(TavrinNoticeAction action) {
    return loc(titleKey(action));
}

double capsuleTrailingPadding(bool hasAction) {
    return hasAction ? 4 : 12;
}

CapsuleLook capsuleLook(const TavrinTheme& theme) {
    const double shadowAlpha = theme.appearance == TavrinAppearance::light ? 0.12 : 0.35;
    return CapsuleLook{
        .fill = theme.cardRaised(),
        .border = theme.increaseContrast ? theme.strongLine() : theme.hairline(),
        .shadow = TavrinRGB{0, 0, 0, shadowAlpha},
        .text = theme.textPrimary(),
    };
}

RowLook rowLook(const TavrinTheme& theme) {
    return RowLook{.badge = theme.control(), .text = theme.textPrimary()};
}

ButtonLook buttonLook(const TavrinTheme& theme) {
    return ButtonLook{.fill = theme.controlOn(), .label = theme.accentText()};
}

} // namespace ZodizNoticeStyle
