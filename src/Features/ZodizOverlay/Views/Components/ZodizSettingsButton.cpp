/*
 * Wraps an icon button that fills the widget, carries a localised label and runs the supplied
 * callback on a click.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizSettingsButton.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"

ZodizSettingsButton::ZodizSettingsButton(std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    button_ = new TavrinIconButton(
        QStringLiteral("gearshape.fill"), QString::fromStdString(loc("zodiz.openHub")),
        [open = std::move(openSettings)] {
            // An empty std::function would throw when called, so without a callback the click does
            // nothing.
            if (open) {
                open();
            }
        },
        this);
}

ZodizSettingsButton::~ZodizSettingsButton() = default;

QSize ZodizSettingsButton::sizeHint() const {
    return button_->sizeHint();
}

void ZodizSettingsButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The icon button sits in no layout, so it has to be resized by hand with its parent.
    button_->setGeometry(rect());
}
