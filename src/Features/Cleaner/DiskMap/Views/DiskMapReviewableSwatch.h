#pragma once

#include <QWidget>

class QPainter;
struct TavrinTheme;

// The legend mark for space that safe cleanup rules cover: a small dashed
// outline in the accent colour, after the dashed outline the treemap puts
// on such blocks. Always 13 by 10 points, whatever its parent offers.
// Hidden from assistive tools; the text beside it says what it means. Main
// thread only.
class DiskMapReviewableSwatch final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kWidth = 13;
    static constexpr double kHeight = 10;

    explicit DiskMapReviewableSwatch(QWidget* parent = nullptr);
    ~DiskMapReviewableSwatch() override;

    // The mark with its top-left corner at `origin`.
    static void paint(QPainter& painter, QPointF origin, const TavrinTheme& theme);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
