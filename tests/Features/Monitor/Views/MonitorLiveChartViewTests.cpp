/*
 * Renders the live monitor chart offscreen on a fake clock and checks its pixels, geometry, timers
 * and hover text. Each test builds a trace stamped from that clock, hands it to a chart parented
 * to the fixture's host widget, then moves time by hand and looks at the chart's layers. Time and
 * painting are separate steps: advancing the loop lets ticks request repaints, and processEvents
 * then delivers them, so the tests that record paints need both, in that order. Much of the
 * expected geometry follows from three numbers: the newest displayed moment sits at x = 240, the
 * body moves 2 points a second, and the animated display runs 1.5 s behind the clock.
 */
#include "Core/Localization/Loc.h"
#include "Features/Monitor/ViewModels/MonitorTexts.h"
#include "Features/Monitor/ViewModels/MonitorWindowText.h"
#include "Features/Monitor/Views/MonitorChartLayers.h"
#include "Features/Monitor/Views/MonitorLiveChart.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>

#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

using Level = MonitorTrace::Level;
// The dot's expected x of 240 is this width less 8 points, so a change here shifts the x positions
// written out in the tests.
constexpr QSize kSize(248, 120);

// Collects the rectangles a widget is asked to repaint.
class PaintRecorder final : public QObject {
    Q_OBJECT

public:
    // The optional vector is borrowed and must outlive the recorder. Pass it when the exact shape
    // matters: a bounding rectangle also covers the gap between two separate repainted patches,
    // whereas the region leaves the gap out.
    explicit PaintRecorder(QWidget* widget, std::vector<QRegion>* regions = nullptr) : regions_(regions) {
        widget->installEventFilter(this);
    }
    std::vector<QRect> rects;

protected:
    // Sees the paint event before the widget handles it. The region belongs to the event, so it is
    // copied into the vectors rather than referred to later.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QRegion& region = static_cast<QPaintEvent*>(event)->region();
            rects.push_back(region.boundingRect());
            if (regions_ != nullptr) {
                regions_->push_back(region);
            }
        }
        // False lets the event go on to the widget, which therefore paints as usual while being
        // watched.
        return false;
    }

private:
    std::vector<QRegion>* regions_;
};

// Tells the whole repaints of a chart's layers, each with the canvas offset
// it showed, from the partial ones.
class LayerPaintWatcher final : public QObject {
    Q_OBJECT

public:
    // Both results are references to the test's own variables, which must be declared before the
    // watcher so that they outlive it.
    LayerPaintWatcher(MonitorChartLayers* layers, std::vector<double>& full, std::size_t& partial)
        : layers_(layers), full_(full), partial_(partial) {
        layers->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QRegion region = static_cast<QPaintEvent*>(event)->region();
            // Subtracting the painted region from the layer's rectangle leaves nothing just when
            // every part was repainted. A 20 × 20 patch in a 248 × 120 layer leaves a remainder
            // and counts as partial.
            if ((QRegion(layers_->rect()) - region).isEmpty()) {
                // The offset is read while the paint is being delivered, so it belongs to the same
                // clock time as the frame about to be drawn.
                full_.push_back(layers_->canvasOffset());
            } else {
                ++partial_;
            }
        }
        return false;
    }

private:
    MonitorChartLayers* layers_;
    std::vector<double>& full_;
    std::size_t& partial_;
};

// Holds the application, clock, run loop, timing hooks and host that the tests share. Member order
// matters: the QApplication must exist before any QWidget, and since members are destroyed in
// reverse, the host and its child charts go first, while the loop, clock and hooks they use are
// still alive.
class MonitorLiveChartTest : public ::testing::Test {
protected:
    MonitorLiveChartTest() {
        qtTestApp();
        ViewEnvironment::setTheme(&host, TavrinTheme::dark());
        // The extra 40 points leave a strip above the chart, where the tooltip appears 30 points
        // over the chart's top edge.
        host.resize(kSize.width(), kSize.height() + 40);
    }

    // Processor-like samples one second apart, the newest at the clock's now.
    MonitorTrace trace(int count, std::vector<Level> levels = {}) const {
        // Values are a function of the index, so runs are repeatable. The first part stays within
        // 10 to 16 and the second within 20 to 44, so their sum is at most 60, well below the
        // default ceiling of 100, and the top of the plot stays free of curves.
        std::vector<MonitorTrace::Sample> samples;
        for (int i = 0; i < count; ++i) {
            // With 40 samples, index 0 is dated now − 39 and index 39 exactly now. Two traces made
            // without advancing the clock end at the same date.
            const double date = clock.now() - (count - 1 - i);
            samples.push_back({date,
                               {10.0 + i % 7, 20.0 + (i * 3) % 25},
                               static_cast<std::size_t>(i) < levels.size()
                                   ? levels[static_cast<std::size_t>(i)]
                                   : Level::normal});
        }
        return MonitorTrace(std::move(samples));
    }

    // The host owns the returned chart, so tests need not delete it. A nullopt ceiling makes the
    // chart derive its scale from the samples. The chart stays hidden until the host is shown,
    // which is what lets tests tell the still state from the moving one.
    MonitorLiveChart* chart(MonitorTrace samples, MonitorLiveChart::Style style,
                            std::optional<double> ceiling = 100) {
        auto* made = new MonitorLiveChart(
            std::move(samples), style, ceiling, 1, "Processor",
            [](const MonitorTrace::Sample& s) { return MonitorWindowText::describe(s, MonitorFocus::cpu); },
            &host);
        made->setGeometry(0, 40, kSize.width(), kSize.height());
        return made;
    }

    // Sends the move synchronously, so the hover state can be checked right after the call. No
    // button is held, and Qt passes such moves only to widgets with mouse tracking on, so the
    // hover tests also depend on the chart enabling it.
    void moveTo(QWidget* widget, double x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 50), widget->mapToGlobal(QPointF(x, 50)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    QApplication& app = qtTestApp();
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    // Read through the lambda below each time it is asked, so a test sets it before creating the
    // chart that should obey it.
    bool reduce = false;
    Installation motion = ViewTiming::installReducesMotion([this] { return reduce; });
    MonitorTexts texts;
    QWidget host;
    const TavrinTheme& theme = TavrinTheme::dark();
};

// Whether some pixel of the column at x has nearly `color`.
bool columnHas(const QImage& image, int x, const QColor& color, int tolerance = 40) {
    for (int y = 0; y < image.height(); ++y) {
        if (colorsClose(colorAt(image, {x, y}), color, tolerance)) {
            return true;
        }
    }
    return false;
}

TEST_F(MonitorLiveChartTest, EachStyleDrawsItsCurvesAndDots) {
    const struct {
        MonitorLiveChart::Style style;
        const char* name;
        std::size_t curves;
        bool secondDot;
    } cases[] = {
        {MonitorLiveChart::Style::single, "single", 1, false},
        {MonitorLiveChart::Style::stacked, "stacked", 2, false},
        {MonitorLiveChart::Style::pair, "pair", 2, true},
    };
    for (const auto& c : cases) {
        // Ninety samples are needed for the check at x = 120. That column is 120 points, or 60 s,
        // left of the dot, which means now − 61.5 s; the oldest sample is at now − 89 s. Forty
        // samples would reach back only to about x = 165.
        auto* view = chart(trace(90), c.style);
        const QImage image = renderWidget(*view, kSize);
        saveViewImage(image, QStringLiteral("MonitorLiveChart"), QString::fromLatin1(c.name));
        auto* layers = view->layers();
        EXPECT_EQ(layers->curves().size(), c.curves) << c.name;
        ASSERT_TRUE(layers->dotCenter(0)) << c.name;
        // Stacked draws two curves but one dot, so the number of dots can't be taken from the
        // number of curves.
        EXPECT_EQ(layers->dotCenter(1).has_value(), c.secondDot) << c.name;
        // The marker dot sits at the plot's right end, in the accent.
        const QPointF dot = *layers->dotCenter(0);
        EXPECT_NEAR(dot.x(), 240, 0.5) << c.name;
        EXPECT_TRUE(colorsClose(colorAt(image, dot.toPoint()), toQColor(theme.brandColors.accent), 30))
            << c.name;
        // The main line runs through the middle of the plot.
        EXPECT_TRUE(columnHas(image, 120, toQColor(theme.brandColors.accent))) << c.name;
        // Removes the chart from the host before the next style is built, so charts don't pile up
        // on top of each other.
        delete view;
    }
}

TEST_F(MonitorLiveChartTest, StackedDotRidesTheTotal) {
    auto* view = chart(trace(30), MonitorLiveChart::Style::stacked);
    renderWidget(*view, kSize);
    const auto& curves = view->layers()->curves();
    // Stops the test here if a curve is missing, since curves[1] is indexed below.
    ASSERT_EQ(curves.size(), 2U);
    // The total lies above the base (smaller y), and the dot is on it.
    const double x = view->layers()->dotCenter(0)->x() - view->layers()->canvasOffset();
    EXPECT_NEAR(view->layers()->dotCenter(0)->y(), curves[1].point(x)->y, 0.01);
    EXPECT_LT(curves[1].points.back().y, curves[0].points.back().y);
}

TEST_F(MonitorLiveChartTest, BandsTintWarningAndCriticalStretches) {
    std::vector<Level> levels(60, Level::normal);
    for (int i = 10; i < 20; ++i) {
        levels[static_cast<std::size_t>(i)] = Level::warning;
    }
    for (int i = 40; i < 50; ++i) {
        levels[static_cast<std::size_t>(i)] = Level::critical;
    }
    auto* view = chart(trace(60, levels), MonitorLiveChart::Style::single);
    const QImage image = renderWidget(*view, kSize);
    saveViewImage(image, QStringLiteral("MonitorLiveChart"), QStringLiteral("bands"));
    const auto& layers = *view->layers();
    // One band per sample: indices 10 to 19 give the ten warning bands, 40 to 49 the ten critical
    // ones. The size checks also guard the [5] lookups below.
    ASSERT_EQ(layers.bands().size(), 10U);
    ASSERT_EQ(layers.strongBands().size(), 10U);
    const double offset = layers.canvasOffset();
    // Near the top edge, above every curve, only the band shows.
    const int warningX = static_cast<int>(offset + layers.bands()[5].left);
    const int criticalX = static_cast<int>(offset + layers.strongBands()[5].left);
    // Band 5 of each list belongs to samples 15 and 45, which are 30 s or 60 points apart. Their
    // midpoint falls around sample 30, inside the normal stretch from 20 to 39.
    const int normalX =
        static_cast<int>(offset + (layers.bands()[5].left + layers.strongBands()[5].left) / 2);
    const int warningAlpha = colorAt(image, {warningX, 2}).alpha();
    const int criticalAlpha = colorAt(image, {criticalX, 2}).alpha();
    EXPECT_GT(warningAlpha, 20);
    EXPECT_GT(criticalAlpha, warningAlpha);
    // Zero alpha shows that a normal stretch gets no tint at all, and that the rendered image
    // starts out transparent, on which the two alpha comparisons above rely.
    EXPECT_EQ(colorAt(image, {normalX, 2}).alpha(), 0);
    // More red than blue tells a warm tint from a grey or bluish one without tying the test to an
    // exact colour.
    EXPECT_GT(colorAt(image, {warningX, 2}).red(), colorAt(image, {warningX, 2}).blue());
}

TEST_F(MonitorLiveChartTest, AnEmptyTraceShowsOnlyTheGuides) {
    auto* view = chart(MonitorTrace(), MonitorLiveChart::Style::stacked);
    const QImage image = renderWidget(*view, kSize);
    saveViewImage(image, QStringLiteral("MonitorLiveChart"), QStringLiteral("empty"));
    EXPECT_TRUE(view->layers()->curves().empty());
    EXPECT_FALSE(view->layers()->dotCenter(0));
    EXPECT_EQ(view->accessibleDescription().toStdString(), loc("hub.monitor.measuring"));
    // Guides at 25, 50 and 75 %: dashed, 2 on and 4 off.
    const int guide = static_cast<int>(MonitorChartModel::guideYs(kSize.height())[1]);
    EXPECT_GT(colorAt(image, {0, guide}).alpha(), 0);
    EXPECT_EQ(colorAt(image, {3, guide}).alpha(), 0);
    EXPECT_EQ(colorAt(image, {100, 10}).alpha(), 0);
    // A single sample draws no line either.
    view->setTrace(trace(1));
    EXPECT_TRUE(view->layers()->curves().empty());
    EXPECT_FALSE(view->layers()->dotCenter(0));
}

TEST_F(MonitorLiveChartTest, ReducedMotionStandsStillOnTheNewestSample) {
    // Must come before the chart is built, so that its first configuration is already the still
    // one.
    reduce = true;
    auto* view = chart(trace(40), MonitorLiveChart::Style::single);
    host.show();
    const QImage image = renderWidget(*view, kSize);
    saveViewImage(image, QStringLiteral("MonitorLiveChart"), QStringLiteral("reducedMotion"));
    const auto& config = *view->layers()->configuration();
    EXPECT_FALSE(config.animated);
    // Without motion there is no need to lag behind the data: the delay is 0 and the newest sample
    // sits right at the dot's x of 240.
    EXPECT_DOUBLE_EQ(config.delay, 0);
    EXPECT_FALSE(view->layers()->isSliding());
    EXPECT_FALSE(view->layers()->isPulsing());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
    EXPECT_NEAR(view->layers()->dotCenter(0)->x(), 240, 1e-9);
    // Hovering there picks the newest sample, whatever the clock says.
    clock.advance(30);
    moveTo(view, 240);
    ASSERT_TRUE(view->hoveredSample());
    EXPECT_DOUBLE_EQ(view->hoveredSample()->date, view->trace().samples().back().date);
}

TEST_F(MonitorLiveChartTest, MotionTicksOnlyWhileShownAndRepaintsLittle) {
    auto* view = chart(trace(40), MonitorLiveChart::Style::single);
    auto* layers = view->layers();
    EXPECT_FALSE(layers->isSliding()) << "nothing ticks before the chart is shown";
    host.show();
    // Lets the pending show and first paint events run now, so that the recorder installed later
    // doesn't count the initial whole paint.
    QApplication::processEvents();
    ASSERT_TRUE(layers->isSliding());
    ASSERT_TRUE(layers->isPulsing());
    // One device pixel of motion at 2 points a second.
    EXPECT_DOUBLE_EQ(layers->slideRepaintInterval(), 1 / (2 * layers->devicePixelRatioF()));

    PaintRecorder recorder(layers);
    // The extra microsecond keeps rounding from leaving the pulse timer just short of due.
    loop.advance(1 / MonitorChartLayers::pulseFrameRate + 1e-6);
    QApplication::processEvents();
    ASSERT_FALSE(recorder.rects.empty());
    for (const QRect& rect : recorder.rects) {
        EXPECT_LE(rect.width(), 40) << "the pulse repaints the dot only";
        EXPECT_LE(rect.height(), 40);
    }
    recorder.rects.clear();
    // At a pixel ratio of 1 this is 0.5 s, at a ratio of 2 it is 0.25 s: the time in which the
    // body moves by one device pixel.
    loop.advance(layers->slideRepaintInterval());
    QApplication::processEvents();
    bool full = false;
    // Pulse paints may be recorded in the same stretch, so one rectangle of full width is enough.
    for (const QRect& rect : recorder.rects) {
        full = full || rect.width() == kSize.width();
    }
    EXPECT_TRUE(full) << "a device pixel of slide repaints the chart";

    const int rebuilds = layers->rebuildCount();
    // Neither an equal trace nor a hover may trigger a rebuild, because the count is compared
    // after both.
    view->setTrace(view->trace());
    moveTo(view, 120);
    EXPECT_EQ(layers->rebuildCount(), rebuilds) << "an unchanged configuration restarts nothing";

    host.hide();
    EXPECT_FALSE(layers->isSliding());
    EXPECT_FALSE(layers->isPulsing());
    // No pending timer at all means a hidden chart doesn't wake the run loop.
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST_F(MonitorLiveChartTest, TheBodySlidesBetweenPulses) {
    auto* view = chart(trace(40), MonitorLiveChart::Style::single);
    auto* layers = view->layers();
    host.show();
    QApplication::processEvents();
    ASSERT_TRUE(layers->isSliding());
    ASSERT_TRUE(layers->isPulsing());

    // Every pulse and slide tick gets its own paint, as on a live screen.
    std::vector<double> fullPaints;
    std::size_t partialPaints = 0;
    LayerPaintWatcher watcher(layers, fullPaints, partialPaints);

    const double span = 3;
    // Half a pulse frame per step keeps ticks apart. Qt merges update requests made before the
    // next processEvents, so larger steps could fold several ticks into one paint and spoil the
    // count.
    const double step = 1 / MonitorChartLayers::pulseFrameRate / 2;
    for (double t = 0; t < span; t += step) {
        loop.advance(step);
        QApplication::processEvents();
    }
    ASSERT_GT(partialPaints, 0U);
    // At a pixel ratio of 1, 3 s / 0.5 s gives 6 moves, so at least 5 whole paints are required;
    // the one spared allows for where in the interval the run starts and ends.
    const double pixels = span / layers->slideRepaintInterval();
    EXPECT_GE(static_cast<double>(fullPaints.size()), pixels - 1)
        << "the body moves one device pixel at a time, pulses or not";
    // Strictly falling offsets rule out two whole paints at the same position as well as any jump
    // back to the right.
    for (std::size_t i = 1; i < fullPaints.size(); ++i) {
        EXPECT_LT(fullPaints[i], fullPaints[i - 1]) << "each whole paint shows the body further left";
    }
}

TEST_F(MonitorLiveChartTest, APulseFrameRepaintsTheRingsReachAndCopiesTheDotsPictures) {
    auto* view = chart(trace(40), MonitorLiveChart::Style::stacked);
    auto* layers = view->layers();
    host.show();
    QApplication::processEvents();
    ASSERT_TRUE(layers->isPulsing());
    std::vector<QRegion> regions;
    PaintRecorder recorder(layers, &regions);
    const double frame = 1 / MonitorChartLayers::pulseFrameRate;
    const auto dotRects = [&] {
        QRegion rects;
        for (int j = 0; j < 2; ++j) {
            rects += layers->paintedDotRect(j);
        }
        return rects;
    };
    // Each partial paint stays within where the dots were and now are; the
    // dots come to rest on the curve 2 × delay after the sample.
    int smallest = kSize.width();
    // Starting from the full width and from 0, the two extremes can satisfy smallest < widest only
    // if partial paints of different widths were really seen.
    int widest = 0;
    int partial = 0;
    int picturesAfterFirstCycle = 0;
    // Covers four full pulse cycles, rounded to a whole number of frames.
    const int frames = static_cast<int>(std::lround(4 * MonitorChartLayers::pulseDuration / frame));
    for (int i = 0; i < frames; ++i) {
        // Taken before time moves, because a frame has to erase the dot at its old place as well
        // as draw it at the new one; the union of both is the permitted area.
        const QRegion before = dotRects();
        regions.clear();
        loop.advance(frame);
        QApplication::processEvents();
        const QRegion reach = before + dotRects();
        for (const QRegion& region : regions) {
            // Whole repaints caused by the slide are left out, since they rightly exceed the dots'
            // rectangles.
            if (!(QRegion(layers->rect()) - region).isEmpty()) {
                ++partial;
                EXPECT_TRUE((region - reach).isEmpty()) << "frame " << i << ": only the dots' rectangles";
                smallest = std::min(smallest, region.boundingRect().width());
                widest = std::max(widest, region.boundingRect().width());
            }
        }
        // Reads the count at three quarters of the run, once three of the four cycles have passed;
        // with 120 frames that would be at index 90. The last cycle must then add no new picture.
        if (i == frames * 3 / 4) {
            picturesAfterFirstCycle = layers->dotPictureCount();
        }
    }
    EXPECT_GT(partial, frames / 2) << "most frames repaint the dots alone";
    EXPECT_LT(smallest, widest) << "a small ring repaints less than a wide one";
    // The bound is the ring at its largest, radius times scale, plus 3 points on each side. A
    // diameter of 6 and a scale of 3, for instance, would allow 2 × (9 + 3) = 24 points.
    EXPECT_LE(widest, static_cast<int>(
                          2 * (MonitorChartLayers::dotDiameter / 2 * MonitorChartLayers::pulseScale + 3)));
    EXPECT_GT(picturesAfterFirstCycle, 0);
    EXPECT_EQ(layers->dotPictureCount(), picturesAfterFirstCycle)
        << "a dot at rest copies the pictures of its earlier cycles";
}

TEST_F(MonitorLiveChartTest, AMinimisedWindowStopsTheMotion) {
    auto* view = chart(trace(40), MonitorLiveChart::Style::pair);
    auto* layers = view->layers();
    host.show();
    QApplication::processEvents();
    ASSERT_TRUE(layers->isSliding());
    ASSERT_TRUE(layers->isPulsing());

    // Minimising hides the window's widgets spontaneously: they stay "visible".
    host.setWindowState(Qt::WindowMinimized);
    // Shows why visibility alone can't decide whether to tick: it is still true here, although the
    // motion has to stop.
    ASSERT_TRUE(layers->isVisible());
    EXPECT_FALSE(layers->isSliding());
    EXPECT_FALSE(layers->isPulsing());
    // A sample arriving meanwhile starts nothing either.
    view->setTrace(trace(41));
    EXPECT_FALSE(layers->isSliding());
    EXPECT_EQ(loop.pendingTimerCount(), 0U);

    // Restoring the window must restart both motions by itself, with no new sample or show call.
    host.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(layers->isSliding());
    EXPECT_TRUE(layers->isPulsing());
}

TEST_F(MonitorLiveChartTest, TheSlideRestsAfterTenMinutes) {
    auto* view = chart(trace(40), MonitorLiveChart::Style::single);
    host.show();
    // Later offsets are compared with this one, so the test doesn't depend on the offset's
    // absolute value.
    const double start = view->layers()->canvasOffset();
    loop.advance(10);
    // 10 s at 2 points a second moves the canvas 20 points to the left.
    EXPECT_NEAR(view->layers()->canvasOffset(), start - 20, 1e-3);
    // Comes on top of the 10 s already passed, so the end of the slide is certainly behind.
    loop.advance(MonitorChartLayers::slideSpan);
    EXPECT_FALSE(view->layers()->isSliding());
    const double rested = view->layers()->canvasOffset();
    // An offset still computed from the clock would drop by another 60 points here; staying equal
    // shows that it is held at its final value.
    clock.advance(30);
    EXPECT_DOUBLE_EQ(view->layers()->canvasOffset(), rested);
}

TEST_F(MonitorLiveChartTest, AChangedScaleFadesAndANewSampleRebuilds) {
    auto* view = chart(trace(20), MonitorLiveChart::Style::pair, std::nullopt);
    host.show();
    const int before = view->layers()->rebuildCount();
    auto bigger = trace(20);
    // A copy, so editing the last sample leaves the trace it came from untouched.
    auto samples = bigger.samples();
    // The generated values reach 44 at most, so 9,000,000 forces a new scale, which comes out as
    // 10,000,000. The sample count and dates stay as they were.
    samples.back().parts = {9'000'000, 1};
    view->setTrace(MonitorTrace(samples));
    EXPECT_EQ(view->layers()->rebuildCount(), before + 1);
    EXPECT_DOUBLE_EQ(view->maxValue(), 10'000'000);
    // The fade runs its 0.35 s and stops; it, the pulse and the slide share one clock.
    EXPECT_TRUE(view->layers()->isFading());
    EXPECT_EQ(loop.pendingTimerCount(), 1U);
    loop.advance(0.5);
    QApplication::processEvents();
    EXPECT_FALSE(view->layers()->isFading());
    EXPECT_TRUE(view->layers()->isPulsing());
    EXPECT_EQ(loop.pendingTimerCount(), 1U);
}

TEST_F(MonitorLiveChartTest, HoverShowsTheSampleAndItsAge) {
    auto* view = chart(trace(40), MonitorLiveChart::Style::stacked);
    host.show();
    // Display time is now − 1.5 s; x = 237 is 1.5 s before it.
    moveTo(view, 237);
    ASSERT_TRUE(view->hoveredSample());
    const auto sample = *view->hoveredSample();
    // The wait of 1.5 s and the 1.5 s to the left of the dot add up to 3 s, which is exactly the
    // date of a sample and also the age shown in the tooltip.
    EXPECT_DOUBLE_EQ(sample.date, clock.now() - 3);
    const std::string expected = MonitorWindowText::describe(sample, MonitorFocus::cpu) + " \u00B7 " +
                                 loc("monitor.chart.ago", std::string("3s"));
    EXPECT_EQ(view->tooltipText().toStdString(), expected);
    ASSERT_NE(view->tooltip(), nullptr);
    EXPECT_TRUE(view->tooltip()->isVisible());
    EXPECT_EQ(view->tooltip()->text().toStdString(), expected);
    // 30 points above the chart, inside the chart's width.
    EXPECT_EQ(view->tooltip()->y(), view->y() - 30);
    EXPECT_LE(view->tooltip()->x() + view->tooltip()->width(), view->x() + kSize.width());
    EXPECT_TRUE(view->hoverLine()->isVisible());
    EXPECT_EQ(view->hoverLine()->geometry(), QRect(237, 0, 1, kSize.height()));

    // Left of the oldest sample by more than half an interval.
    moveTo(view, 240 - (40 + 1.5) * 2);
    EXPECT_FALSE(view->hoveredSample());
    EXPECT_FALSE(view->tooltip()->isVisible());
    EXPECT_FALSE(view->hoverLine()->isVisible());
    // Brings the tooltip back first, so that the following check really tests hiding the chart and
    // not the earlier move away.
    moveTo(view, 237);
    ASSERT_TRUE(view->tooltip()->isVisible());
    view->hide();
    EXPECT_FALSE(view->tooltip()->isVisible()) << "a hidden chart leaves no tooltip behind";
    view->show();
    moveTo(view, 237);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_FALSE(view->hoverLine()->isVisible());
}

TEST_F(MonitorLiveChartTest, ATooltipWiderThanTheChartSitsAtItsLeftEdge) {
    auto* view = chart(trace(40), MonitorLiveChart::Style::stacked);
    // At 60 points wide the chart is narrower than its tooltip, and the x of 20 tells the chart's
    // left edge apart from the host's.
    view->setGeometry(20, 40, 60, kSize.height());
    host.show();
    moveTo(view, 50);
    ASSERT_NE(view->tooltip(), nullptr);
    ASSERT_GT(view->tooltip()->width(), 60);
    // Keeping the tooltip within the right edge would need an x below 20 once it is wider than 60,
    // so the two limits conflict and the left one wins.
    EXPECT_EQ(view->tooltip()->x(), 20);
}

} // namespace

#include "MonitorLiveChartViewTests.moc"
