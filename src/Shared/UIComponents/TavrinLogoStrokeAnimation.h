#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/TavrinLogoShape.h"

#include <vector>

// The brand mark drawn as a short piece of motion: the outline is traced,
// the mark fills from the bottom up, the traced line fades and the mark gives
// a small springy pulse. This is the state and its timing, worked out from
// the clock whenever it is read; the view that draws it only schedules the
// two pulse steps and the delayed restart, each carrying the run it was
// scheduled under. Main thread only.
class TavrinLogoStrokeAnimation final {
public:
    // The four values the mark is drawn with.
    struct Frame final {
        double strokeProgress = 0; // traced share of the outline's length, 0...1
        double strokeOpacity = 1;
        double fillLevel = 0; // filled share of the height, from the bottom
        double settleScale = 1;

        friend bool operator==(const Frame&, const Frame&) = default;
    };

    // Seconds from the start of a run to the pulse (when the fill is
    // complete), the pulse's outward swing, and from a click to the restart.
    static constexpr double kPulseDelay = 2.6;
    static constexpr double kPulseOut = 0.14;
    static constexpr double kRestartDelay = 0.25;
    static constexpr double kPulseScale = 1.04;
    // Points, whatever the mark's size.
    static constexpr double kLineWidth = 2.4;

    // Every start and every replay adds one; a delayed step that carries an
    // older value does nothing.
    int run() const { return run_; }

    Frame frameAt(double now) const;
    // Whether some value still moves at `now` or will move later without
    // another step (a delayed start counts).
    bool isMoving(double now) const;

    // A new run from the start state. Under reduced motion the finished mark
    // stands at once and no pulse follows: answers whether the owner must
    // schedule the pulse, kPulseDelay later, with run() as its token.
    bool start(double now, bool reduceMotion);
    // Back to the start state over 0.2 s from wherever the values stand; the
    // owner restarts kRestartDelay later with run() as its token.
    void replay(double now);
    // The pulse's two halves; each answers whether it applied (the token is
    // still current). After pulseOut the owner schedules pulseBack
    // kPulseOut later with the same token.
    bool pulseOut(double now, int token);
    bool pulseBack(double now, int token);

    // The finished mark, as a run leaves it.
    static constexpr Frame finished() { return {1, 0, 1, 1}; }

private:
    struct Values final {
        TavrinAnimatedValue strokeProgress;
        TavrinAnimatedValue strokeOpacity;
        TavrinAnimatedValue fillLevel;
        TavrinAnimatedValue settleScale;
    };
    static TavrinAnimatedValue still(double value);

    int run_ = 0;
    Values values_{still(0), still(1), still(0), still(1)};
};

// The outline as one polyline that a trim can cut by length: curves are
// flattened into short chords, so the traced share of the line matches the
// share of its drawn length. Pure.
class TavrinLogoStrokePath final {
public:
    explicit TavrinLogoStrokePath(const std::vector<TavrinLogoShape::Element>& outline);

    const std::vector<platform::Point>& points() const { return points_; }
    double length() const { return lengths_.empty() ? 0 : lengths_.back(); }
    // The polyline from the outline's start up to `fraction` of its length
    // (clamped to 0...1; a fraction that is not a number counts as 0). Fewer
    // than two points when nothing is traced.
    std::vector<platform::Point> trimmed(double fraction) const;

private:
    std::vector<platform::Point> points_;
    std::vector<double> lengths_; // running length at each point
};
