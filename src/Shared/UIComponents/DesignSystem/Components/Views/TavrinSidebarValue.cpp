/*
 * Keeps a one-line text, its accessible name and its colour in step; the colour is worked out
 * again from the theme and the live flag whenever either changes.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinSidebarRowStyle.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

TavrinSidebarValue::TavrinSidebarValue(const QString& text, bool isLive, QWidget* parent)
    : PlainTextBlock(text, TavrinSidebarRowStyle::valueStyle, {}, parent), isLive_(isLive) {
    setLineLimit(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text);
    applyTheme();
    theme_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
}

TavrinSidebarValue::~TavrinSidebarValue() = default;

void TavrinSidebarValue::setText(const QString& text) {
    // The qualified name is needed: a plain setText would call this method again without end.
    PlainTextBlock::setText(text);
    setAccessibleName(text);
}

void TavrinSidebarValue::setLive(bool isLive) {
    isLive_ = isLive;
    applyTheme();
}

QString TavrinSidebarValue::shownText() const {
    // Gives an empty string when there are no lines, instead of reading past the end.
    return lines(width()).value(0);
}

void TavrinSidebarValue::applyTheme() {
    setColor(TavrinSidebarRowStyle::valueColor(ViewEnvironment::theme(this), isLive_));
}
