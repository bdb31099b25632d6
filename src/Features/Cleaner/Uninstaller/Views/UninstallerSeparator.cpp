/*
 * Fills its whole rectangle with the theme's hairline colour. The constructor pins the thickness
 * to 1 and lets the length grow with the layout. The colour is looked up at each paint, so an
 * environment change needs no more than a repaint.
 */
#include "Features/Cleaner/Uninstaller/Views/UninstallerSeparator.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QPainter>

UninstallerSeparator::UninstallerSeparator(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
}

UninstallerSeparator::~UninstallerSeparator() = default;

void UninstallerSeparator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(ViewEnvironment::theme(this).hairline()));
}
