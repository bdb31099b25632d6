#pragma once

#include "Platform/Published.h"

#include <QWidget>

// What covers the hub window while files are dragged over it: an invitation
// to drop them on the tray, inside a dashed frame. Only a cue: it takes no
// input, so the drop lands on the window underneath. Main thread only.
class HubTrayDropZone final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFrameInset = 14;

    explicit HubTrayDropZone(QWidget* parent = nullptr);
    ~HubTrayDropZone() override;

    // The dashed frame, inside the zone's edges.
    QRectF frameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyTheme();

    class QLabel* symbol_;
    class PlainTextBlock* title_;
    class PlainTextBlock* detail_;
    platform::Subscription environment_;
};
