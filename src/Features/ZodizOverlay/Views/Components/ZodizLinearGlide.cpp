#include "Features/ZodizOverlay/Views/Components/ZodizLinearGlide.h"

#include "Shared/UIComponents/Views/FrameClock.h"

#include <algorithm>

ZodizLinearGlide::ZodizLinearGlide(FrameClock& clock, double seconds, std::function<void(double)> onFrame)
    : clock_(clock), seconds_(seconds), onFrame_(std::move(onFrame)) {}

void ZodizLinearGlide::glideTo(double to) {
    if (to == to_) {
        return;
    }
    const double now = clock_.now();
    from_ = valueAt(now);
    to_ = to;
    start_ = now;
    if (seconds_ <= 0 || from_ == to_) {
        jumpTo(to);
        return;
    }
    if (!frames_.isActive()) {
        frames_ = clock_.subscribe([this](double time) {
            const double v = valueAt(time);
            if (time - start_ >= seconds_) {
                // Ends before the handler, which may start the next move.
                frames_.cancel();
            }
            if (onFrame_) {
                onFrame_(v);
            }
        });
    }
}

void ZodizLinearGlide::jumpTo(double to) {
    frames_.cancel();
    from_ = to;
    to_ = to;
    start_ = clock_.now();
    if (onFrame_) {
        onFrame_(to);
    }
}

double ZodizLinearGlide::value() const {
    return valueAt(clock_.now());
}

double ZodizLinearGlide::valueAt(double now) const {
    if (!frames_.isActive() || seconds_ <= 0) {
        return to_;
    }
    const double t = std::clamp((now - start_) / seconds_, 0.0, 1.0);
    return from_ + (to_ - from_) * t;
}
