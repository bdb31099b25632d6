#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QColor>
#include <QWidget>

// The screen's small indeterminate progress indicator, centred in whatever
// square it is given. It turns only while
// shown, on a frame clock that itself stands still while no one sees it.
// Main thread only.
class UninstallerSpinner final : public QWidget {
    Q_OBJECT

public:
    explicit UninstallerSpinner(QWidget* parent = nullptr);
    ~UninstallerSpinner() override;

    bool isSpinning() const { return spinning_.isActive(); }
    const FrameClock& frameClock() const { return clock_; }
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FrameClock clock_;
    double start_ = 0;
    platform::Subscription spinning_;
    platform::Subscription environment_;
};
