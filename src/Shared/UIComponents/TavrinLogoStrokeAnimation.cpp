/*
 * Works out the mark's motion from the clock and cuts its outline by length. Each of the four
 * drawn values is kept as a start, an end, a begin time and a curve, so reading a frame only
 * evaluates them and nothing ticks in between. Starting, replaying and the two pulse steps swap in
 * new values; starting and replaying also advance the run number that pulse tokens are compared
 * with. Separately, the stroke path flattens the outline once on construction, and trimming cuts
 * that polyline at a given share.
 */
#include "Shared/UIComponents/TavrinLogoStrokeAnimation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TavrinAnimationCurve kTrace = TavrinAnimationCurve::easeInOut(2.2);
// The fill begins 0.3 s before the trace ends and finishes at 1.9 + 0.7 = 2.6 s, which is
// kPulseDelay; a change to either number has to be matched there.
constexpr double kFillStart = 1.9;
constexpr TavrinAnimationCurve kFill = TavrinAnimationCurve::easeInOut(0.7);
// The fade ends at 2.45 + 0.35 = 2.8 s, so the last of the line is still fading when the pulse
// begins at 2.6 s.
constexpr double kFadeStart = 2.45;
constexpr TavrinAnimationCurve kFade = TavrinAnimationCurve::easeOut(0.35);
constexpr TavrinAnimationCurve kRewind = TavrinAnimationCurve::easeOut(0.2);
// Lasts as long as the wait before pulseBack, so the swell has just reached its peak when the
// settling takes over.
constexpr TavrinAnimationCurve kSwell = TavrinAnimationCurve::easeOut(TavrinLogoStrokeAnimation::kPulseOut);
constexpr TavrinAnimationCurve kSettle = TavrinAnimationCurve::spring(0.4, 0.55, 0);
// Chords per curve: the outline's curves are short arcs, so a few chords
// each keep the traced length within a hair of the true one.
constexpr int kChordsPerCurve = 8;

TavrinAnimatedValue from(double start, double end, double at, const TavrinAnimationCurve& curve) {
    return {start, end, at, curve};
}

double distance(const platform::Point& a, const platform::Point& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Weighs the four control points by the cubic Bernstein terms; at t = 0.5 they are 0.125, 0.375,
// 0.375 and 0.125. At t = 1 only the end point has weight, so a flattened curve joins the next
// segment without a gap.
platform::Point cubicAt(const platform::Point& p0, const TavrinLogoShape::Element& e, double t) {
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    return {a * p0.x + b * e.control1.x + c * e.control2.x + d * e.end.x,
            a * p0.y + b * e.control1.y + c * e.control2.y + d * e.end.y};
}

} // namespace

// Equal ends are what marks a value as resting for isMoving, so the curve and the begin time given
// here do not matter.
TavrinAnimatedValue TavrinLogoStrokeAnimation::still(double value) {
    return {value, value, 0, kRewind};
}

TavrinLogoStrokeAnimation::Frame TavrinLogoStrokeAnimation::frameAt(double now) const {
    return {values_.strokeProgress.valueAt(now), values_.strokeOpacity.valueAt(now),
            values_.fillLevel.valueAt(now), values_.settleScale.valueAt(now)};
}

bool TavrinLogoStrokeAnimation::isMoving(double now) const {
    const auto moving = [now](const TavrinAnimatedValue& v) { return v.from != v.to && !v.isFinished(now); };
    return moving(values_.strokeProgress) || moving(values_.strokeOpacity) || moving(values_.fillLevel) ||
           moving(values_.settleScale);
}

bool TavrinLogoStrokeAnimation::start(double now, bool reduceMotion) {
    // Advanced under reduced motion too, so that a pulse step left over from an earlier run cannot
    // disturb the finished mark.
    run_ += 1;
    if (reduceMotion) {
        const Frame end = finished();
        values_ = {still(end.strokeProgress), still(end.strokeOpacity), still(end.fillLevel),
                   still(end.settleScale)};
        return false;
    }
    // The delays belong to the animations: the fill and the fade hold their
    // start values until their moment comes.
    values_ = {from(0, 1, now, kTrace), from(1, 0, now + kFadeStart, kFade),
               from(0, 1, now + kFillStart, kFill), still(1)};
    return true;
}

void TavrinLogoStrokeAnimation::replay(double now) {
    run_ += 1;
    // Read before values_ is replaced, so the rewind begins at what is on screen. The scale is
    // rewound as well: a swell cut short here gets no pulseBack, because its token is now out of
    // date.
    const Frame current = frameAt(now);
    values_ = {from(current.strokeProgress, 0, now, kRewind), from(current.strokeOpacity, 1, now, kRewind),
               from(current.fillLevel, 0, now, kRewind), from(current.settleScale, 1, now, kRewind)};
}

bool TavrinLogoStrokeAnimation::pulseOut(double now, int token) {
    if (token != run_) {
        return false;
    }
    // Begins at the scale of this moment, not at a fixed 1, so the mark does not jump.
    values_.settleScale = from(values_.settleScale.valueAt(now), kPulseScale, now, kSwell);
    return true;
}

bool TavrinLogoStrokeAnimation::pulseBack(double now, int token) {
    if (token != run_) {
        return false;
    }
    values_.settleScale = from(values_.settleScale.valueAt(now), 1, now, kSettle);
    return true;
}

// Fills points_ and lengths_ in step: both have the same size and the lengths never decrease,
// which trimmed relies on. One move, 10 lines and 170 curves give 1 + 10 + 170 × 8 = 1371 points,
// before any closing one.
TavrinLogoStrokePath::TavrinLogoStrokePath(const std::vector<TavrinLogoShape::Element>& outline) {
    using Kind = TavrinLogoShape::Element::Kind;
    const auto add = [this](const platform::Point& p) {
        lengths_.push_back(points_.empty() ? 0 : lengths_.back() + distance(points_.back(), p));
        points_.push_back(p);
    };
    platform::Point subpathStart;
    for (const auto& e : outline) {
        switch (e.kind) {
        case Kind::move:
            // The mark is one closed subpath; a later move would only start
            // the line anew from the same polyline.
            subpathStart = e.end;
            add(e.end);
            break;
        case Kind::line:
            add(e.end);
            break;
        case Kind::curve: {
            // A copy, because add grows points_ and each chord of the curve must still be worked
            // out from its original start.
            const platform::Point p0 = points_.empty() ? platform::Point{} : points_.back();
            for (int i = 1; i <= kChordsPerCurve; ++i) {
                add(cubicAt(p0, e, static_cast<double>(i) / kChordsPerCurve));
            }
            break;
        }
        case Kind::close:
            if (!points_.empty() && !(points_.back() == subpathStart)) {
                add(subpathStart);
            }
            break;
        }
    }
}

std::vector<platform::Point> TavrinLogoStrokePath::trimmed(double fraction) const {
    // The test for NaN comes first because std::clamp would hand a NaN straight back.
    const double share = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    if (points_.size() < 2 || share <= 0) {
        return {};
    }
    const double target = share * length();
    std::vector<platform::Point> out;
    out.push_back(points_.front());
    for (std::size_t i = 1; i < points_.size(); ++i) {
        // Whole points are kept until one lies at or past the target. With lengths 0, 10 and 30
        // and a share of 0.5 the target is 15: the point at 10 is kept, and the cut falls (15 −
        // 10) / 20 = 0.25 of the way along the next chord.
        if (lengths_[i] < target) {
            out.push_back(points_[i]);
            continue;
        }
        const double span = lengths_[i] - lengths_[i - 1];
        // A zero span gets here when the whole outline has no length; t = 1 then avoids dividing
        // by zero.
        const double t = span > 0 ? (target - lengths_[i - 1]) / span : 1;
        const auto& a = points_[i - 1];
        const auto& b = points_[i];
        out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        break;
    }
    return out;
}
