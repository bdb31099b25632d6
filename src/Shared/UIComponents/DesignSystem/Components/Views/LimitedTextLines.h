#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// Outside text laid out in lines for painting: wrapped at word boundaries
// to a width and, with a limit, cut after that many lines with an ellipsis
// at the end of the last. The painter draws it letter for letter, so text
// that looks like markup is never read as markup. Main thread only.
struct LimitedTextLines final {
    QStringList lines;
    QFont font;
    double lineHeight = 0;
    // The widest line and the lines' total height.
    double width = 0;
    double height = 0;

    // `maximumLines` 0 means no limit.
    static LimitedTextLines make(const QString& text, const QFont& font, double width, int maximumLines);

    // Every line left-aligned from `topLeft`, one below the other.
    void paint(QPainter& painter, QPointF topLeft, const QColor& color) const;
    // The lines joined, as shown.
    QString shownText() const { return lines.join(QLatin1Char('\n')); }
};

// The width a text takes on one line, rounded up to a whole point.
double naturalTextWidth(const QString& text, const QFont& font);
