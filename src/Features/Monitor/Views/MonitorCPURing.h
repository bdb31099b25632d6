#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QString>
#include <QWidget>

#include <optional>

// The processor ring: a thick ring with the user time as a full accent arc
// and the system time after it as a faint one, both from twelve o'clock
// clockwise, and in the centre the total percentage over the "CPU" caption.
// While there is no user reading the centre says it is measuring. It fills
// the square it is given, the stroke kept inside. Screen readers hear one
// element: total, user and system. A new reading moves the arcs along the
// standard motion (at once under reduced motion); the texts change at once.
// Main thread only.
class MonitorCPURing final : public QWidget {
    Q_OBJECT
public:
    // Percentages (0 to 100); no system counts as 0, no user means no reading yet.
    MonitorCPURing(std::optional<double> system, std::optional<double> user, bool isHigh,
                   QWidget* parent = nullptr);
    ~MonitorCPURing() override;

    void setValues(std::optional<double> system, std::optional<double> user, bool isHigh);
    std::optional<double> system() const { return system_; }
    std::optional<double> user() const { return user_; }
    bool isHigh() const { return isHigh_; }

    // The centre's first line as shown.
    QString centreText() const;
    // Where the arcs stand at this moment, as fractions of the circle.
    double userArc() const { return userArc_.value(); }
    double systemArc() const { return systemArc_.value(); }
    bool isAnimating() const { return userArc_.isAnimating() || systemArc_.isAnimating(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();

    std::optional<double> system_;
    std::optional<double> user_;
    bool isHigh_;
    FrameClock frameClock_;
    ControlAnimator userArc_;
    ControlAnimator systemArc_;
    platform::Subscription environment_;
};
