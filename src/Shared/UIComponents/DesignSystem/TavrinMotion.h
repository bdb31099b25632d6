#pragma once

// One animation curve: a spring, or a timed ease. progress(t) maps seconds
// since the start of an animation to its completed fraction: 0 at the start,
// 1 once done (a lightly damped spring overshoots 1 on the way).
struct TavrinAnimationCurve final {
    enum class Kind { spring, easeInOut, easeOut, easeIn };

    Kind kind = Kind::easeInOut;
    // Timed eases only: seconds.
    double duration = 0;
    // Springs only: the period of the undamped spring in seconds, how much of
    // the critical damping it has (1 settles without overshoot), and the
    // blend time of an interrupted spring.
    double response = 0;
    double dampingFraction = 0;
    double blendDuration = 0;

    static constexpr TavrinAnimationCurve spring(double response, double dampingFraction, double blend = 0) {
        return {Kind::spring, 0, response, dampingFraction, blend};
    }
    static constexpr TavrinAnimationCurve easeInOut(double seconds) {
        return {Kind::easeInOut, seconds, 0, 0, 0};
    }
    static constexpr TavrinAnimationCurve easeOut(double seconds) {
        return {Kind::easeOut, seconds, 0, 0, 0};
    }
    static constexpr TavrinAnimationCurve easeIn(double seconds) { return {Kind::easeIn, seconds, 0, 0, 0}; }

    double progress(double elapsed) const;
    // Seconds until the animation has come to rest: the duration of an ease,
    // and for a spring the time after which it stays within 0.1 % of its end.
    double settleTime() const;
    bool isFinished(double elapsed) const { return elapsed >= settleTime(); }

    friend constexpr bool operator==(const TavrinAnimationCurve&, const TavrinAnimationCurve&) = default;
};

// The named animation curves of the program.
namespace TavrinMotion {

constexpr TavrinAnimationCurve standard() {
    return TavrinAnimationCurve::spring(0.32, 0.86);
}
constexpr TavrinAnimationCurve slow() {
    return TavrinAnimationCurve::easeInOut(0.6);
}
constexpr TavrinAnimationCurve focusFade() {
    return TavrinAnimationCurve::easeInOut(1.5);
}
constexpr TavrinAnimationCurve hover() {
    return TavrinAnimationCurve::easeOut(0.15);
}
constexpr TavrinAnimationCurve reduced() {
    return TavrinAnimationCurve::easeInOut(0.15);
}
constexpr TavrinAnimationCurve zodizOpen() {
    return TavrinAnimationCurve::spring(0.4, 0.85);
}
constexpr TavrinAnimationCurve zodizClose() {
    return TavrinAnimationCurve::spring(0.3, 1.0);
}
constexpr TavrinAnimationCurve zodizBump() {
    return TavrinAnimationCurve::spring(0.24, 0.55);
}

// With the system's reduce-motion setting on, the springs give way to the
// short plain ease.
constexpr TavrinAnimationCurve standard(bool reduceMotion) {
    return reduceMotion ? reduced() : standard();
}
constexpr TavrinAnimationCurve zodizOpen(bool reduceMotion) {
    return reduceMotion ? reduced() : zodizOpen();
}
constexpr TavrinAnimationCurve zodizClose(bool reduceMotion) {
    return reduceMotion ? reduced() : zodizClose();
}

// The ease-in-ease-out, ease-out and ease-in timing shapes as cubic Bézier
// curves through (0, 0), (x1, y1), (x2, y2), (1, 1), evaluated at the
// fraction t of their duration.
double easeInEaseOut(double t);
double easeOutTiming(double t);
double easeInTiming(double t);
double cubicBezierTiming(double x1, double y1, double x2, double y2, double t);

} // namespace TavrinMotion

// A value on its way from one number to another along a curve, as the views
// animate radii, widths and opacities.
struct TavrinAnimatedValue final {
    double from = 0;
    double to = 0;
    double startTime = 0;
    TavrinAnimationCurve curve = TavrinMotion::standard();

    double valueAt(double now) const;
    bool isFinished(double now) const { return curve.isFinished(now - startTime); }
};
