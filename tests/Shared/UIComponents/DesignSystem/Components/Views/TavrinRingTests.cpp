/*
 * Checks the progress ring by rendering it and sampling pixels at given angles along the stroke,
 * then comparing them with theme colours blended the way the painter would. Sampling depends on
 * the ring's geometry, which follows the widget's size, so a test renders or sizes the ring before
 * it asks for a point. Further tests cover odd progress values, the line width, the colours of the
 * phases, repaints and the silence towards screen readers.
 */
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinRing.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace tavrin::testing;
using Phase = TavrinRing::Phase;

// Blends one translucent colour over another and gives the result with its alpha not multiplied
// in, as QColor holds it. A top alpha of 0.7 over a bottom alpha of 0.1 gives 0.7 + 0.1 * 0.3 =
// 0.73.
QColor over(const TavrinRGB& top, const TavrinRGB& bottom) {
    const double a = top.alpha + bottom.alpha * (1 - top.alpha);
    const auto channel = [&](double t, double b) {
        // Two fully transparent colours give a total alpha of 0, which must not become a divisor.
        return a <= 0 ? 0.0 : (t * top.alpha + b * bottom.alpha * (1 - top.alpha)) / a;
    };
    return QColor::fromRgbF(static_cast<float>(channel(top.red, bottom.red)),
                            static_cast<float>(channel(top.green, bottom.green)),
                            static_cast<float>(channel(top.blue, bottom.blue)), static_cast<float>(a));
}

::testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance = 6) {
    // The alpha gets its own check because the ring is rendered without a ground, so a translucent
    // track has to match in opacity as well as in hue.
    if (colorsClose(actual, expected, tolerance) &&
        std::abs(actual.alpha() - expected.alpha()) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not near "
                                         << expected.name(QColor::HexArgb).toStdString();
}

// The pixel on the stroke's centre line at `degrees` clockwise from twelve.
QPoint onRing(const TavrinRing& ring, double degrees) {
    // Angles start at twelve, so sine drives x and cosine is subtracted from y, which grows
    // downwards. On a 100 by 100 ring with a line of 6 the radius is 47, and 0 degrees gives the
    // pixel (50, 3).
    const auto g = ring.ringGeometry();
    const double radians = degrees * std::numbers::pi / 180;
    const double r = g.strokeDiameter / 2;
    return {static_cast<int>(std::floor(g.centerX + r * std::sin(radians))),
            static_cast<int>(std::floor(g.centerY - r * std::cos(radians)))};
}

class TavrinRingTests : public ::testing::Test {
protected:
    // Qt widgets cannot be built before the application object exists, so it is asked for ahead of
    // every test.
    TavrinRingTests() { qtTestApp(); }

    QImage render(TavrinRing& ring, QSize size = {100, 100}) { return renderWidget(ring, size); }

    // Rings that are given no theme are compared with this one.
    const TavrinTheme& dark = TavrinTheme::dark();
};

TEST_F(TavrinRingTests, ArcRunsClockwiseFromTwelveWithItsGradientAlongIt) {
    // Three quarters make an arc of 270 degrees. The samples at 4 and 266 sit just inside its
    // ends, and 135 is its middle.
    TavrinRing ring(0.75, Phase::work);
    const QImage picture = render(ring);
    saveViewImage(picture, QStringLiteral("TavrinRing"), QStringLiteral("75"));
    const auto& brand = dark.brandColors;
    EXPECT_TRUE(near(colorAt(picture, onRing(ring, 4)), toQColor(brand.accent)));
    EXPECT_TRUE(near(colorAt(picture, onRing(ring, 266)), toQColor(brand.accentEnd)));
    // Half way along the arc, half way between the colours.
    const TavrinRGB middle = brand.accent.mixed(brand.accentEnd, 0.5);
    EXPECT_TRUE(near(colorAt(picture, onRing(ring, 135)), toQColor(middle), 10));
    // Past the end and its round cap the track shows alone.
    EXPECT_TRUE(near(colorAt(picture, onRing(ring, 300)), toQColor(dark.neutrals.track)));
    // A round cap on a line of 6 reaches 3 further, under 4 degrees at a radius of 47, so 300 and
    // 340 are well clear of either end of the arc.
    EXPECT_TRUE(near(colorAt(picture, onRing(ring, 340)), toQColor(dark.neutrals.track)));
}

TEST_F(TavrinRingTests, ProgressBeyondEitherEndIsSafe) {
    struct Case {
        const char* name;
        double progress;
        bool arcAt300;
    };
    // Not-a-number counts as empty and infinity as full; neither may reach the arc's angle as it
    // is.
    const Case cases[] = {
        {"0", 0, false},
        {"negative", -0.3, false},
        {"nan", std::nan(""), false},
        {"150", 1.5, true},
        {"infinite", std::numeric_limits<double>::infinity(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The done phase paints a single colour, so one expected value serves at every angle.
        TavrinRing ring(c.progress, Phase::done);
        const QImage picture = render(ring);
        saveViewImage(picture, QStringLiteral("TavrinRing"), QString::fromLatin1(c.name));
        const QColor track = toQColor(dark.neutrals.track);
        const QColor success = toQColor(dark.brandColors.success);
        // 0, 1 and 359 lie around the seam at twelve. They would show a stray cap left by an empty
        // arc, or a gap in a full one.
        for (const double angle : {0.0, 1.0, 90.0, 300.0, 359.0}) {
            const bool arc = c.arcAt300;
            EXPECT_TRUE(near(colorAt(picture, onRing(ring, angle)), arc ? success : track)) << angle;
        }
        // Not-a-number never equals itself, so it needs a test of its own before the plain
        // comparison.
        EXPECT_TRUE(std::isnan(c.progress) ? std::isnan(ring.progress()) : ring.progress() == c.progress)
            << "kept as given";
    }
}

TEST_F(TavrinRingTests, CircleIsCentredOnTheShorterSideWithItsLineInside) {
    struct Case {
        const char* name;
        QSize size;
        std::optional<double> lineWidth;
        QRect bounds;
        double width;
    };
    // In 80 by 200 the circle takes the full width and starts at (200 - 80) / 2 = 60. The sides 99
    // and 100 pin down where the default line grows from 5 to 6.
    const Case cases[] = {
        {"tall", {80, 200}, std::nullopt, {0, 60, 80, 80}, 5},
        {"square 100", {100, 100}, std::nullopt, {0, 0, 100, 100}, 6},
        {"square 99", {99, 99}, std::nullopt, {0, 0, 99, 99}, 5},
        {"wide with explicit width", {160, 60}, 10, {50, 0, 60, 60}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TavrinRing ring(0.4, Phase::work, c.lineWidth);
        const QImage picture = render(ring, c.size);
        EXPECT_EQ(opaqueBounds(picture, 8), c.bounds);
        EXPECT_DOUBLE_EQ(ring.ringGeometry().lineWidth, c.width);
        // The whole line lies inside the circle's square: solid just inside
        // the inner edge of the stroke, clear just beyond it.
        const int top = c.bounds.top();
        const int x = c.bounds.center().x();
        // For a line of 6 this reads rows 4 and 7 below the top. The rows right at the inner edge
        // are skipped, since smoothing may leave them partly covered.
        EXPECT_GT(colorAt(picture, {x, top + static_cast<int>(c.width) - 2}).alpha(), 200);
        EXPECT_EQ(colorAt(picture, {x, top + static_cast<int>(c.width) + 1}).alpha(), 0);
    }
    TavrinRing nothing(0.5, Phase::work);
    // With no width there is no circle to draw, and the picture must hold no visible pixel.
    EXPECT_EQ(opaqueBounds(render(nothing, {0, 40})), QRect());
}

TEST_F(TavrinRingTests, PhasesPaintTheirColoursUnderEachProgressStyle) {
    TavrinTheme gradient = TavrinTheme::light();
    TavrinTheme plain = gradient;
    plain.progressStyle = TavrinProgressStyle::plain;
    TavrinTheme contrast = gradient;
    contrast.increaseContrast = true;
    // The colours can be read from one theme for all cases, because the other two are copies that
    // differ only in a flag.
    const auto& n = gradient.neutrals;
    const auto& b = gradient.brandColors;
    struct Case {
        const char* name;
        const TavrinTheme* theme;
        Phase phase;
        TavrinRGB start;
        TavrinRGB end;
    };
    // Paused ignores the progress style but turns from tertiary to secondary text under raised
    // contrast. Done and work fall back to the primary text colour when the style is plain.
    const Case cases[] = {
        {"paused", &gradient, Phase::paused, n.textTertiary, n.textTertiary},
        {"paused-plain", &plain, Phase::paused, n.textTertiary, n.textTertiary},
        {"paused-contrast", &contrast, Phase::paused, n.textSecondary, n.textSecondary},
        {"done-plain", &plain, Phase::done, n.textPrimary, n.textPrimary},
        {"work-plain", &plain, Phase::work, n.textPrimary, n.textPrimary},
        {"idle", &gradient, Phase::idle, b.accent, b.accentEnd},
        {"rest", &gradient, Phase::rest, b.rest, b.rest.withAlpha(0.7)},
    };
    QWidget host;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewEnvironment::setTheme(&host, *c.theme);
        auto* ring = new TavrinRing(0.5, c.phase, std::nullopt, &host);
        const QImage picture = render(*ring);
        saveViewImage(picture, QStringLiteral("TavrinRing"), QString::fromLatin1(c.name));
        const TavrinRGB track = c.theme->neutrals.track;
        // Half progress ends at 180 degrees, so 2 and 177 lie just inside the ends. The expected
        // colour is laid over the track because the arc's colours may be translucent.
        EXPECT_TRUE(near(colorAt(picture, onRing(*ring, 2)), over(c.start, track)));
        // The rest colour fades to 70 % by the arc's end, over the track.
        EXPECT_TRUE(near(colorAt(picture, onRing(*ring, 177)), over(c.end, track)));
        delete ring;
    }
}

TEST_F(TavrinRingTests, ChangesRedrawAtOnce) {
    QWidget host;
    auto* ring = new TavrinRing(0.25, Phase::work, std::nullopt, &host);
    const QImage quarter = render(*ring);
    // The arc's end moves from 90 to 180 degrees, so the sample at 150 goes from bare track to
    // covered.
    ring->setProgress(0.5);
    const QImage half = render(*ring);
    EXPECT_TRUE(near(colorAt(quarter, onRing(*ring, 150)), toQColor(dark.neutrals.track)));
    EXPECT_FALSE(near(colorAt(half, onRing(*ring, 150)), toQColor(dark.neutrals.track)));

    ring->setPhase(Phase::done);
    EXPECT_TRUE(near(colorAt(render(*ring), onRing(*ring, 90)), toQColor(dark.brandColors.success)));
    // The theme is set on the parent after the ring was made, so this also covers the change
    // reaching an existing child.
    ViewEnvironment::setTheme(&host, TavrinTheme::light());
    const QImage light = render(*ring);
    EXPECT_TRUE(near(colorAt(light, onRing(*ring, 90)), toQColor(TavrinTheme::light().brandColors.success)));
    EXPECT_TRUE(near(colorAt(light, onRing(*ring, 300)), toQColor(TavrinTheme::light().neutrals.track)));
}

// Paints that reach the ring on screen, once Qt has delivered what is queued.
class PaintCount final : public QObject {
    Q_OBJECT

public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only counts; returning false lets the event go on to the ring, which still has to paint.
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

TEST_F(TavrinRingTests, AChangeTooSmallToSeeWaitsForOneThatShows) {
    QWidget host;
    host.resize(200, 200);
    auto* ring = new TavrinRing(0.5, Phase::work, std::nullopt, &host);
    ring->setGeometry(0, 0, 200, 200);
    host.show();
    QCoreApplication::processEvents();
    // Draws 0.5 at once, so it is known what is on screen. Counting starts only after this and
    // after the paints caused by showing the window, which would otherwise be counted too.
    ring->repaint();
    PaintCount paints(ring);

    // A 25-minute block's seconds: two fifths of a pixel each on this ring.
    for (int second = 1; second <= 2; ++second) {
        ring->setProgress(0.5 + second / 1500.0);
        QCoreApplication::processEvents();
    }
    // Two steps add up to about 0.8 of a pixel and the third makes about 1.2. The distance has to
    // be measured from the last drawn progress; measured from the last one set, each step would
    // stay below a pixel and the ring would never move.
    EXPECT_EQ(paints.count, 0);
    EXPECT_DOUBLE_EQ(ring->progress(), 0.5 + 2 / 1500.0) << "kept for the next paint";
    // The third second takes the arc a pixel past what was drawn.
    ring->setProgress(0.5 + 3 / 1500.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
}

TEST_F(TavrinRingTests, ScreenReadersFindNothingOfTheRing) {
    TavrinRing ring(0.6, Phase::work);
    auto* iface = QAccessible::queryAccessibleInterface(&ring);
    ASSERT_NE(iface, nullptr);
    // The ring says nothing itself, so whatever shows it has to put the progress into words
    // elsewhere.
    EXPECT_TRUE(iface->state().invisible);
    EXPECT_FALSE(iface->state().focusable);
    EXPECT_TRUE(iface->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(iface->text(QAccessible::Value).isEmpty());
    EXPECT_EQ(ring.focusPolicy(), Qt::NoFocus);
}

} // namespace

#include "TavrinRingTests.moc"
