/*
 * Draws a button from one replaceable Face, which decides its fixed square size, its optional disc
 * and its glyph. Label, click action and pressed look go through the base class, which this class
 * supplies with the painting and the outline of the face.
 */
#include "Features/Zodiz/Music/Views/MusicGlyphButton.h"

#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

MusicGlyphButton::MusicGlyphButton(bool pressable, Face face, const QString& label, bool showsToolTip,
                                   Action action, QWidget* parent)
    : TavrinButtonBase(pressable ? Style::pressable : Style::plain, HoverMotion::immediate, parent),
      face_(std::move(face)), showsToolTip_(showsToolTip) {
    setAction(std::move(action));
    setLabel(label);
    setFixedSize(sizeHint());
}

void MusicGlyphButton::setFace(Face face) {
    face_ = std::move(face);
    // The frame may differ between faces, so the fixed size is set anew; the explicit update
    // covers a face of equal size, where no resize would bring a repaint.
    setFixedSize(sizeHint());
    update();
}

void MusicGlyphButton::setLabel(const QString& label) {
    setText(label);
    setToolTip(showsToolTip_ ? plainToolTip(label) : QString());
}

double MusicGlyphButton::scaledGlyphSize() const {
    return TavrinTextStyle::system(face_.glyphSize, face_.weight).scaledSize(textScale());
}

QSize MusicGlyphButton::sizeHint() const {
    // Rounded up so that a fractional frame is never cut: 30.5 gives 31.
    const int side = static_cast<int>(std::ceil(face_.frame));
    return {side, side};
}

void MusicGlyphButton::paintFace(QPainter& painter, const QRectF& bounds) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (face_.circle) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*face_.circle);
        painter.drawEllipse(bounds);
    }
    const double size = scaledGlyphSize();
    // In a 30 by 30 face a glyph of size 15 starts at 7.5 on both axes, before the horizontal
    // offset.
    const QRectF glyph(bounds.center().x() - size / 2 + face_.glyphOffsetX, bounds.center().y() - size / 2,
                       size, size);
    SymbolImage::paint(painter, glyph, face_.symbol.toStdString(), face_.ink);
    painter.restore();
}

QPainterPath MusicGlyphButton::faceShape(const QRectF& bounds) const {
    QPainterPath path;
    if (face_.circle) {
        path.addEllipse(bounds);
    } else {
        path.addRect(bounds);
    }
    return path;
}
