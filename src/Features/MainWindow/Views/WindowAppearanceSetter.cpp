#include "Features/MainWindow/Views/WindowAppearanceSetter.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"

#include <QMetaObject>
#include <QPalette>

WindowAppearanceSetter::WindowAppearanceSetter(QWidget* view) : QObject(view), view_(view) {}

void WindowAppearanceSetter::update(TavrinAppearance appearance) {
    QMetaObject::invokeMethod(
        this,
        [this, appearance] {
            if (view_.isNull()) {
                return;
            }
            QWidget* window = view_->window();
            if (window == nullptr || window == view_) {
                return;
            }
            apply(*window, appearance);
            applied_ = appearance;
        },
        Qt::QueuedConnection);
}

void WindowAppearanceSetter::apply(QWidget& window, TavrinAppearance appearance) {
    const TavrinTheme& scheme = TavrinTheme::builtIn(
        appearance == TavrinAppearance::light ? TavrinAppearance::light : TavrinAppearance::dark);
    QPalette palette = window.palette();
    const QPalette wanted = paletteFor(scheme);
    // Only the light-or-dark scheme is this setter's; the accent roles of the
    // theme the window follows stay as they are.
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::AlternateBase, QPalette::Text,
          QPalette::Button, QPalette::ButtonText, QPalette::ToolTipBase, QPalette::ToolTipText,
          QPalette::PlaceholderText, QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark,
          QPalette::Shadow}) {
        palette.setColor(role, wanted.color(role));
    }
    window.setPalette(palette);
    const bool seeThrough = window.testAttribute(Qt::WA_TranslucentBackground);
    window.setAutoFillBackground(!seeThrough);
}
