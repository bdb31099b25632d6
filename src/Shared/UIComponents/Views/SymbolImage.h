#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <string_view>

class QPainter;

// Draws a system symbol by its name ("play.fill", "gearshape", …) from the
// bundled icon font, through the one symbol name table. A name the table
// does not know draws a small rounded outline square, so a missing mapping
// is visible, and is logged once per name. Main thread only.
class SymbolImage final : public QWidget {
    Q_OBJECT

public:
    explicit SymbolImage(const QString& systemName = {}, QWidget* parent = nullptr);
    ~SymbolImage() override;

    QString systemName() const { return systemName_; }
    void setSystemName(const QString& systemName);
    // The glyph's height in points; the widget asks for a square of that size.
    double pointSize() const { return pointSize_; }
    void setPointSize(double pointSize);
    // Invalid (the default) draws in the palette's text colour.
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    QSize sizeHint() const override;

    // Whether the table maps the name to a glyph of the icon font.
    static bool isKnown(std::string_view systemName);
    // The icon font at a size in points, loaded on first use; the font's
    // family is empty when its file is missing.
    static QFont iconFont(double pointSize);
    static QString iconFontFamily();
    // Draws the symbol centred in `rect`, filling its height, in `color`.
    static void paint(QPainter& painter, const QRectF& rect, std::string_view systemName,
                      const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString systemName_;
    double pointSize_ = 16;
    QColor color_;
};
