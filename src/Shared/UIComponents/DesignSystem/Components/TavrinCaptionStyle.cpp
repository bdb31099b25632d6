/*
 * Gives the eyebrow the caller's colour if there is one, else the tertiary text colour the
 * footnote takes.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinCaptionStyle.h"

namespace TavrinCaptionStyle {

TavrinRGB eyebrowColor(const TavrinTheme& theme, const std::optional<TavrinRGB>& color) {
    return color ? *color : theme.textTertiary();
}

TavrinRGB footnoteColor(const TavrinTheme& theme) {
    return theme.textTertiary();
}

} // namespace TavrinCaptionStyle
