#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

// The content row of a captioned button: a symbol or a spinner, then the
// caption, centred in the face. Shared by the primary and secondary faces.
struct TavrinButtonRow final {
    // A system symbol name; empty for none.
    QString symbol;
    bool showsSpinner = false;
    // Seconds since the spinner started.
    double spinnerElapsed = 0;
    std::optional<QString> title;
    QFont titleFont;
    // The symbol's size in points.
    double symbolSize = 11;
    double spacing = 0;
    QColor symbolColor;
    QColor titleColor;

    double leadingWidth() const;
    double titleWidth() const;
    // Leading item, gap and caption.
    double width() const;

    // Draws the row centred in `face`; a caption wider than the room left is
    // cut short with an ellipsis.
    void paint(QPainter& painter, const QRectF& face, double horizontalPadding) const;

    // The loading spinner, centred on `centre`.
    static void paintSpinner(QPainter& painter, QPointF centre, double diameter, const QColor& color,
                             double elapsed);
};
