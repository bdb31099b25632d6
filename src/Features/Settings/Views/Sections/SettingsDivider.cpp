/*
 * Draws one line across its full width and reads the colour from the theme at each paint, so a
 * theme change needs nothing but a repaint.
 */
#include "Features/Settings/Views/Sections/SettingsDivider.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QPainter>

SettingsDivider::SettingsDivider(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Environment changes that do not include the theme leave the line as it is.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            update();
        }
    });
}

SettingsDivider::~SettingsDivider() = default;

void SettingsDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(ViewEnvironment::theme(this).hairline()));
}
