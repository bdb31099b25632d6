#pragma once

#include "Features/ZodizOverlay/Views/Components/ZodizLinearGlide.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QString>
#include <QWidget>

#include <optional>

class TavrinContext;
class TavrinRing;

// A 14-point ring for a running disk cleanup, with 2 points above and below
// (14 × 18 in all). It follows the core context's cleanup progress itself
// and is empty, taking no room, while no cleanup runs; a new progress moves the arc linearly
// over 0.3 s. Screen readers hear "cleaning" with the whole percent, the
// same number the percent text shows. Main thread only; the context must
// outlive the view.
class ZodizCleanupRingObserver final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizCleanupRingObserver(TavrinContext& context, QWidget* parent = nullptr);
    ~ZodizCleanupRingObserver() override;

    // The progress now followed; none while no cleanup runs.
    const std::optional<double>& progress() const { return progress_; }
    bool isEmpty() const { return !progress_; }
    TavrinRing* ring() const { return ring_; }
    FrameClock& frameClock() { return frameClock_; }

    QSize sizeHint() const override;

private:
    void follow(const std::optional<double>& progress);

    TavrinRing* ring_;
    FrameClock frameClock_;
    ZodizLinearGlide glide_;
    std::optional<double> progress_;
    platform::Subscription subscription_;
};
