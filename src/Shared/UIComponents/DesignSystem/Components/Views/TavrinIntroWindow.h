#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;

// A still picture of a window on the intro stage: a title bar with three
// dots and a centred title, a hairline, and the caller's content laid out
// at a design size and shown scaled by `scale` (only the content shrinks;
// the title bar keeps its size). It is exactly as wide as the scaled
// content and never stretches.
//
// The content is drawn as a picture, never shown as a widget of its own, so
// nothing in it takes the pointer, the focus or a screen reader's attention.
// Main thread only.
class TavrinIntroWindow final : public QWidget {
    Q_OBJECT

public:
    // The title is shown as given (already looked up). Takes ownership of
    // `content`, which may be null for an empty window.
    TavrinIntroWindow(const QString& title, QSizeF size, double scale, QWidget* content,
                      QWidget* parent = nullptr);
    ~TavrinIntroWindow() override;

    QString title() const { return title_; }
    void setTitle(const QString& title);
    QSizeF designSize() const { return size_; }
    double scale() const { return scale_; }
    QWidget* content() const { return content_; }
    // The content area in the window's coordinates, below the divider.
    QRectF contentRect() const;
    QSizeF windowSize() const;

    // Draws the window, shadow included (it reaches past the window's
    // edges), with its top-left corner at `topLeft` in `theme`, which the
    // content sees as its environment: how a film places it on its stage.
    void drawAt(QPainter& painter, QPointF topLeft, const TavrinTheme& theme);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintWindow(QPainter& painter, const TavrinTheme& theme);

    QString title_;
    QSizeF size_;
    double scale_;
    QWidget* content_ = nullptr;
};
