#pragma once

#include "Platform/Published.h"
#include "Shared/Models/SystemHUDEvent.h"

#include <QRectF>
#include <QString>
#include <QWidget>

class TavrinProgressBar;

// The volume or brightness indicator along the bottom of the open notch: a
// pill with the level's symbol and percentage, centred, over a thin level
// bar as wide as the view. It shows exactly the event it holds and has no
// motion of its own; its parent decides when it is on screen. It takes no
// input: clicks and hovering go through to whatever lies beneath. Main
// thread only.
class ZodizBottomHUDBarView final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizBottomHUDBarView(const SystemHUDEvent& event, QWidget* parent = nullptr);
    ~ZodizBottomHUDBarView() override;

    void setEvent(const SystemHUDEvent& event);

    QString iconName() const;
    QString percentText() const;
    // Where the pill stands at the current size; the level bar is below it.
    QRectF pillRect() const;
    TavrinProgressBar* levelBar() const { return bar_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Metrics {
        double symbolSide = 0;
        double textWidth = 0;
        double pillWidth = 0;
        double pillHeight = 0;
        double contentHeight = 0;
    };
    Metrics metrics() const;
    void applyEvent();
    void placeBar();

    SystemHUDEvent event_;
    TavrinProgressBar* bar_;
    platform::Subscription environment_;
};
