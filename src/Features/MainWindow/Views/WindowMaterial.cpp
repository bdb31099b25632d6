#include "Features/MainWindow/Views/WindowMaterial.h"

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"

#include <QPainter>
#include <QPainterPath>

namespace WindowMaterial {

void paint(QPainter& painter, const QPainterPath& shape, bool seeThrough) {
    if (seeThrough) {
        return;
    }
    painter.fillPath(shape, toQColor(TavrinTheme::liquid().window()));
}

} // namespace WindowMaterial
