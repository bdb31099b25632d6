/*
 * Breaks a text into lines for a font and width, up to an optional limit, ending the last with an
 * ellipsis when it cannot hold what is left, and keeps the lines with their measured size. make()
 * does the layout once; paint() then draws the stored lines without measuring again.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/LimitedTextLines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

LimitedTextLines LimitedTextLines::make(const QString& text, const QFont& font, double width,
                                        int maximumLines) {
    LimitedTextLines result;
    result.font = font;
    const QFontMetricsF metrics(font);
    result.lineHeight = std::ceil(metrics.height());
    const double room = std::max(width, 1.0);

    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(room);
        // A limit of 0 or less means no limit.
        const bool last = maximumLines > 0 && result.lines.size() + 1 == maximumLines;
        if (last && line.textStart() + line.textLength() < text.size()) {
            // The rest of the text goes on this last line, cut at its end.
            const QString rest = text.mid(line.textStart()).simplified();
            // simplified() turns line breaks in the remainder into single spaces, so it reads as
            // one line.
            result.lines.append(metrics.elidedText(rest, Qt::ElideRight, room));
            break;
        }
        result.lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // Empty text still takes up one blank line of height.
    if (result.lines.isEmpty()) {
        result.lines.append(QString());
    }
    // The width is that of the widest line, not the room offered: lines of 60.2 and 41 in a room
    // of 100 give 61.
    for (const QString& line : std::as_const(result.lines)) {
        result.width = std::max(result.width, std::ceil(metrics.horizontalAdvance(line)));
    }
    result.width = std::min(result.width, std::ceil(room));
    result.height = result.lineHeight * static_cast<double>(result.lines.size());
    return result;
}

void LimitedTextLines::paint(QPainter& painter, QPointF topLeft, const QColor& color) const {
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    double y = topLeft.y();
    for (const QString& line : lines) {
        painter.drawText(QRectF(topLeft.x(), y, std::max(width, 1.0) + 1, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += lineHeight;
    }
    painter.restore();
}

// The width of the text on one unwrapped line, rounded up: 40.2 gives 41.
double naturalTextWidth(const QString& text, const QFont& font) {
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text));
}
