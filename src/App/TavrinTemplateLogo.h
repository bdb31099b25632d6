#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

// The brand mark as a one-colour template image for the status item and
// menus: the outline filled and lightly stroked in `ink` on a transparent
// ground. The icon is marked as a mask, so desktops that tint symbolic
// icons recolour it to suit the panel.
class TavrinTemplateLogo final {
public:
    // `size` × `size` points at `devicePixelRatio`; a null image when the size
    // or ratio is not a positive number or would make an absurdly large image.
    static QImage render(double size, qreal devicePixelRatio = 1.0, QColor ink = Qt::black);
    // 1x and 2x pixmaps of `size` points.
    static QIcon icon(double size, QColor ink = Qt::black);
};
