#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QString>
#include <QWidget>

class QPainter;

// An accent bubble on the intro stage: a short text, centred on as many
// lines as it has, in a capsule with a soft shadow. Its size is the text's
// with the insets; callers move it into place. A still picture: it takes no
// pointer, no focus and holds no state. Main thread only.
class TavrinIntroCallout final : public QWidget {
    Q_OBJECT

public:
    // Shown as given (already looked up).
    explicit TavrinIntroCallout(const QString& text, QWidget* parent = nullptr);
    ~TavrinIntroCallout() override;

    QString text() const { return text_; }
    void setText(const QString& text);

    // Draws the picture, shadow included (it reaches past the edges), with
    // its top-left corner at `topLeft` in `theme`: how a film places it.
    void drawAt(QPainter& painter, QPointF topLeft, const TavrinTheme& theme) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF textSize() const;
    void paintCallout(QPainter& painter, const TavrinTheme& theme) const;

    QString text_;
};
