#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QString>
#include <QWidget>

class QPainter;

// A keyboard key cap on the intro stage: a label on a raised cap at least
// 38 × 28 points, wider for a longer label. Labels name keys as this
// desktop does ("Ctrl", "C"). A still picture: it takes no pointer, no
// focus and holds no state. Main thread only.
class TavrinIntroKey final : public QWidget {
    Q_OBJECT

public:
    // Shown as given (already looked up).
    explicit TavrinIntroKey(const QString& label, QWidget* parent = nullptr);
    ~TavrinIntroKey() override;

    QString label() const { return label_; }
    void setLabel(const QString& label);

    // Draws the picture, shadow included (it reaches past the edges), with
    // its top-left corner at `topLeft` in `theme`: how a film places it.
    void drawAt(QPainter& painter, QPointF topLeft, const TavrinTheme& theme) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF labelSize() const;
    void paintKey(QPainter& painter, const TavrinTheme& theme) const;

    QString label_;
};
