/*
 * Wraps a TavrinToast and gives it a theme derived from the one around this widget, at
 * construction and again on each reported theme change.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowToast.h"

#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

TavrinWindowToast::TavrinWindowToast(const QString& text, TavrinToast::Kind kind,
                                     std::optional<QString> actionTitle, TavrinToast::Action action,
                                     QWidget* parent)
    : QWidget(parent), toast_(new TavrinToast(text, kind, std::move(actionTitle), std::move(action), this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(toast_->sizePolicy());
    applyTheme();
    // The toast sets its own theme, so this widget (which sets none) is
    // where the window's theme is read.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
        // Done for every change, because the size hints are the toast's own and may shift with
        // more than the theme.
        updateGeometry();
    });
}

TavrinWindowToast::~TavrinWindowToast() = default;

void TavrinWindowToast::applyTheme() {
    ViewEnvironment::setTheme(toast_, TavrinToastStyle::windowTheme(ViewEnvironment::theme(this)),
                              TavrinAccentRole::brand);
}

void TavrinWindowToast::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // There is no layout here, so the toast is fitted by hand to fill the widget.
    toast_->setGeometry(rect());
}
