#include "Features/MainWindow/Views/WindowBackground.h"

#include "Features/MainWindow/Views/WindowMaterial.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"

#include <QPainter>
#include <QPainterPath>

namespace WindowBackground {

void paint(QPainter& painter, const QPainterPath& shape, const TavrinTheme& theme,
           TavrinAppearance appearance, bool seeThrough) {
    if (appearance != TavrinAppearance::liquid) {
        painter.fillPath(shape, toQColor(theme.window()));
        return;
    }
    WindowMaterial::paint(painter, shape, seeThrough);
    TavrinRGB tint = TavrinTokens::liquidTint;
    tint.alpha = kLiquidTintOpacity;
    painter.fillPath(shape, toQColor(tint));
}

} // namespace WindowBackground
