/*
 * Measures and draws a leading item and a caption as one centred group. The same width helpers
 * serve width() and paint(), so the room asked for matches what is drawn. When space is short only
 * the caption gives way; the leading item keeps its size.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinButtonRow.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinButtonMetrics.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinSpinnerModel.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <numbers>

// A spinner takes the symbol's place: a symbol set at the same time is neither measured nor drawn.
double TavrinButtonRow::leadingWidth() const {
    if (showsSpinner) {
        return TavrinButtonMetrics::spinnerLayoutSize;
    }
    return symbol.isEmpty() ? 0 : symbolSize;
}

double TavrinButtonRow::titleWidth() const {
    if (!title || title->isEmpty()) {
        return 0;
    }
    // Rounded up, so a caption of 40.2 counts as 41 and is not cut for a fraction.
    return std::ceil(QFontMetricsF(titleFont).horizontalAdvance(*title));
}

double TavrinButtonRow::width() const {
    return TavrinButtonMetrics::contentWidth(leadingWidth(), titleWidth(), spacing);
}

void TavrinButtonRow::paint(QPainter& painter, const QRectF& face, double horizontalPadding) const {
    const QRectF room = face.adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    const double leading = leadingWidth();
    const double gap = leading > 0 && titleWidth() > 0 ? spacing : 0;
    // A face of 100 with padding 12 has room for 76; a symbol of 11 and a gap of 4 leave 61, so a
    // caption of 80 is cut to 61 and the row starts at 12. Without the clamp a very narrow face
    // would give a negative width.
    const double available = std::max(room.width() - leading - gap, 0.0);
    const double shownTitle = std::min(titleWidth(), available);
    const double total = leading + gap + shownTitle;
    double x = room.center().x() - total / 2;
    const double midY = face.center().y();

    if (showsSpinner) {
        paintSpinner(painter, QPointF(x + leading / 2, midY),
                     TavrinButtonMetrics::spinnerLayoutSize * TavrinButtonMetrics::spinnerScale, symbolColor,
                     spinnerElapsed);
    } else if (leading > 0) {
        SymbolImage::paint(painter, QRectF(x, midY - symbolSize / 2, symbolSize, symbolSize),
                           symbol.toStdString(), symbolColor);
    }
    x += leading + gap;
    if (shownTitle > 0) {
        const QFontMetricsF metrics(titleFont);
        // The extra 0.5 keeps a caption that just fits from being elided over a rounding
        // difference. A shownTitle above 0 also means that title holds a value.
        const QString text = metrics.elidedText(*title, Qt::ElideRight, shownTitle + 0.5);
        painter.save();
        painter.setFont(titleFont);
        painter.setPen(titleColor);
        painter.drawText(QRectF(x, face.top(), shownTitle + 1, face.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        painter.restore();
    }
}

void TavrinButtonRow::paintSpinner(QPainter& painter, QPointF centre, double diameter, const QColor& color,
                                   double elapsed) {
    const double outer = diameter / 2;
    const double inner = outer * 0.45;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int spoke = 0; spoke < TavrinSpinnerModel::spokeCount; ++spoke) {
        const double angle = 2 * std::numbers::pi * spoke / TavrinSpinnerModel::spokeCount;
        // Angle 0 points up and the spokes go round clockwise, because y grows downwards.
        const QPointF direction(std::sin(angle), -std::cos(angle));
        QColor ink = color;
        ink.setAlphaF(static_cast<float>(color.alphaF() * TavrinSpinnerModel::spokeOpacity(spoke, elapsed)));
        QPen pen(ink);
        pen.setWidthF(std::max(1.0, diameter * 0.11));
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // The round cap extends half a pen width past the line, so the line stops short by that
        // much: at diameter 20 the pen is 2.2, the line ends at 8.9 and the cap at 10.
        painter.drawLine(centre + direction * inner, centre + direction * (outer - pen.widthF() / 2));
    }
    painter.restore();
}
