#pragma once

#include "Features/Monitor/ViewModels/MonitorRingsModel.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/CachedPicture.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

// The processor ring: a thick ring with the user time as a full accent arc
// and the system time after it as a faint one, both from twelve o'clock
// clockwise, and in the centre the total percentage over the "CPU" caption.
// While there is no user reading the centre says it is measuring. It fills
// the square it is given, the stroke kept inside. Screen readers hear one
// element: total, user and system. A new reading moves the arcs along the
// standard motion (at once under reduced motion); the texts change at once.
// The track is painted once and copied; a frame of the arcs repaints only
// the boxes around the ends that moved. Main thread only.
class MonitorCPURing final : public QWidget {
    Q_OBJECT
public:
    // Percentages (0 to 100); no system counts as 0, no user means no reading yet.
    // `frames`: the page's clock the arcs glide on, so that their frames fall
    // with its other animations'; it must outlive the ring. Null: the ring's own.
    MonitorCPURing(std::optional<double> system, std::optional<double> user, bool isHigh,
                   QWidget* parent = nullptr, FrameClock* frames = nullptr);
    ~MonitorCPURing() override;

    void setValues(std::optional<double> system, std::optional<double> user, bool isHigh);
    std::optional<double> system() const { return system_; }
    std::optional<double> user() const { return user_; }
    bool isHigh() const { return isHigh_; }

    // The centre's first line as shown.
    const QString& centreText() const { return centreText_; }
    // Where the arcs stand at this moment, as fractions of the circle.
    double userArc() const { return userArc_.value(); }
    double systemArc() const { return systemArc_.value(); }
    bool isAnimating() const { return userArc_.isAnimating() || systemArc_.isAnimating(); }
    // How often the track was painted anew.
    int trackPaintCount() const { return track_.paintCount(); }
    int centrePaintCount() const { return centre_.paintCount(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();
    // The square of the stroke's centre line.
    QRectF strokeCircle() const;
    // Where the arcs stand now, as drawn.
    MonitorRingsModel::CPUFractions shownArcs() const;
    // What separates the arcs on screen from where they stand now, leaving
    // out an end that moved less than `leastShift`.
    QRegion arcChange(double leastShift = 0) const;
    void repaintArcs();
    // Where the centre's letters can fall, whatever the figure.
    QRect centreReach(const QRectF& circle, bool hasReading, double scale) const;

    std::optional<double> system_;
    std::optional<double> user_;
    bool isHigh_;
    // The ring's own clock, made only when no page lends one.
    std::unique_ptr<FrameClock> ownClock_;
    FrameClock& frameClock_;
    // The arcs' frames on a lent clock, while they move.
    platform::Subscription arcFrames_;
    ControlAnimator userArc_;
    ControlAnimator systemArc_;
    CachedPicture track_;
    MonitorRingsModel::CPUFractions paintedArcs_;
    mutable std::array<double, 6> reachKey_{};
    mutable QRect reach_;
    // The centre's texts, laid out and drawn once per figure: the arcs'
    // frames after a sample reach them but change none of them.
    CachedPicture centre_;
    QString centreText_;
    platform::Subscription environment_;
};
