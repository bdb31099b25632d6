#pragma once

#include "Platform/Published.h"

#include <QWidget>

class HoverDetectorServiceProtocol;
class SystemHUDServiceProtocol;
class TavrinProgressBar;

// The music page's volume bar: a thin bar of the output level that sets the
// level where it is pressed or dragged. Every change of a press sets the
// hover detector's isDraggingSlider and the level (the pointer's share of
// the width, clamped to 0...1); a bar without width sets nothing. The end
// of a press asks the detector to clear the flag 0.3 s later, and so does a
// bar hidden or destroyed while pressed. Read as one
// element: "Volume" and the level as a percentage. Main thread only; the
// services must outlive the bar.
class ZodizMusicVolumeBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr double barHeight = 14;

    ZodizMusicVolumeBar(SystemHUDServiceProtocol& hudService, HoverDetectorServiceProtocol& hoverService,
                        QWidget* parent = nullptr);
    ~ZodizMusicVolumeBar() override;

    TavrinProgressBar* bar() const { return bar_; }
    QString accessibleValue() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void abandonPress();
    void setLevelAt(double x);
    void refresh();

    SystemHUDServiceProtocol& hudService_;
    HoverDetectorServiceProtocol& hoverService_;
    TavrinProgressBar* bar_;
    bool pressed_ = false;
    platform::SubscriptionSet subscriptions_;
};
