/*
 * Wraps PlainTextBlock as a one-line caption whose colour is worked out again from the theme and
 * the caller's choice whenever either changes.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinCaptionStyle.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

TavrinEyebrow::TavrinEyebrow(const QString& text, std::optional<TavrinRGB> color, QWidget* parent)
    : PlainTextBlock(text, TavrinCaptionStyle::eyebrowStyle, {}, parent), callerColor_(color) {
    setLineLimit(1);
    // Maximum lets a layout squeeze the caption below its text width but not stretch it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    applyTheme();
    theme_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
}

TavrinEyebrow::~TavrinEyebrow() = default;

void TavrinEyebrow::setCallerColor(std::optional<TavrinRGB> color) {
    callerColor_ = color;
    applyTheme();
}

// Both inputs are read afresh, so a caller's colour survives a theme change.
void TavrinEyebrow::applyTheme() {
    setColor(TavrinCaptionStyle::eyebrowColor(ViewEnvironment::theme(this), callerColor_));
}
