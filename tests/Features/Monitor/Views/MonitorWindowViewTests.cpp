/*
 * Checks the monitor page as a user would meet it: built inside a host widget, shown offscreen,
 * fed with values and then asked for its geometry, texts, repaints and timers. The fixture holds
 * the services the page reads from, and tests either set values on them directly or let the fake
 * loop and background queue produce a sample. Nothing moves by itself: time passes only when the
 * loop is advanced, and Qt delivers posted events only when they are processed, so the order of
 * publishing, advancing and processing decides what a check sees. Two event filters record paints
 * and layout requests, for the tests that limit how much work a sample may cause.
 */
#include "Features/Monitor/Views/MonitorWindowView.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ManifestModule.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/ModuleLayoutStore.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Features/Monitor/MonitorViewTestSupport.h"
#include "Features/Monitor/ViewModels/MonitorPageServices.h"
#include "Features/Monitor/ViewModels/MonitorTexts.h"
#include "Features/Monitor/ViewModels/MonitorWindowText.h"
#include "Features/Monitor/Views/MonitorAppsCard.h"
#include "Features/Monitor/Views/MonitorCPURing.h"
#include "Features/Monitor/Views/MonitorChartLayers.h"
#include "Features/Monitor/Views/MonitorLegendItem.h"
#include "Features/Monitor/Views/MonitorLiveChart.h"
#include "Features/Monitor/Views/MonitorRateRow.h"
#include "Features/Monitor/Views/MonitorRingGauge.h"
#include "Features/Monitor/Views/MonitorThermalCard.h"
#include "Platform/Testing/FakeWindowCoverage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControlView.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewExposure.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPaintEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace tavrin::testing;
using namespace monitorviewtest;

namespace {

// The regions a widget is asked to repaint.
class PaintLog final : public QObject {
    Q_OBJECT

public:
    // The watched widget becomes the parent, yet the tests keep the log on the stack. That works
    // because the log is declared after the host and so is destroyed first; a parent dying earlier
    // would try to delete a stack object.
    explicit PaintLog(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The region is noted before the widget paints, in the widget's own coordinates, so it
            // can be compared with its rect().
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        // False passes the event on; returning true would swallow the paint and the widget would
        // never draw.
        return false;
    }
};

// Shared ground for the tests: helpers that build the page, publish readings and move time.
// Readings may be published before the page exists, in which case it has to pick them up when
// built, or afterwards, in which case it has to follow the change.
class MonitorWindowViewTest : public ::testing::Test {
protected:
    MonitorWindowViewTest() { qtTestApp(); }

    // A page in a host with the dark theme, shown (offscreen) at `width` × 900.
    std::unique_ptr<QWidget> hostAt(int width, MonitorWindowView*& page) {
        auto host = std::make_unique<QWidget>();
        // The theme goes on the host before the page is created, so the page is built under a
        // parent that already has it.
        ViewEnvironment::setTheme(host.get(), TavrinTheme::dark());
        // The host owns the page. The pointer handed back through `page` dangles as soon as the
        // host is reset.
        page = new MonitorWindowView(services.monitor, services.sensors, nullptr, &services.workspace,
                                     host.get());
        // The host has no layout, so the page does not follow its size. A test that changes the
        // width has to set both.
        page->setGeometry(0, 0, width, 900);
        host->resize(width, 900);
        host->show();
        QApplication::processEvents();
        settle();
        return host;
    }

    // Lets the ring's arcs finish gliding, so pictures show where they rest.
    void settle() {
        // One step of a whole second is enough here because only the resting state matters; use
        // liveFor() where the frames in between count.
        services.loop.advance(1);
        QApplication::processEvents();
    }

    // Processor samples one second apart ending now, each [system, user].
    void publishProcessor(const std::vector<std::vector<double>>& parts) {
        std::vector<MonitorTrace::Sample> samples;
        const double end = services.clock.now();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // The last sample lands on the current time and earlier ones count back from it: with
            // three parts the times are end - 2, end - 1 and end. The unsigned subtraction cannot
            // wrap, since i stays below the size, and an empty list publishes an empty trace.
            samples.push_back(
                {end - static_cast<double>(parts.size() - 1 - i), parts[i], MonitorTrace::Level::normal});
        }
        // This replaces the whole trace instead of appending. To add a sample, a test passes the
        // earlier ones again with the new one at the end.
        services.monitor.cpuTrace().set(MonitorTrace(samples));
        QApplication::processEvents();
    }

    void publishMeasured(bool hasBattery) {
        SystemMetricsData metrics = SystemMetricsData::placeholder();
        metrics.ramTotalGB = 16;
        metrics.ramUsedGB = 9.8;
        metrics.ramPressurePercentage = 61;
        metrics.diskTotalGB = 500;
        metrics.diskAvailableGB = 125;
        metrics.hasBattery = hasBattery;
        // Above 100 on purpose: it tells a level shown as reported apart from one cut to the range
        // of the bar.
        metrics.batteryLevelPercentage = 104;
        metrics.batteryIsPluggedIn = true;
        services.monitor.metrics().set(metrics);
        QApplication::processEvents();
    }

    static ProcessUsage app(std::int32_t id, const char* name, double cpu, std::uint64_t memory) {
        ProcessUsage usage;
        usage.id = id;
        usage.name = name;
        usage.cpuPercent = cpu;
        usage.memoryBytes = memory;
        return usage;
    }

    // One sample as the service takes it: its tick, its readings, their delivery.
    void sample() {
        // The order matters: the tick queues the readings, the background queue takes them, and
        // the loop then delivers the results. Leaving out the last step would leave the page with
        // its old values.
        services.loop.advance(SystemMonitorService::liveInterval);
        services.background.runAll();
        services.loop.runPending();
    }

    // Time going by as on a live screen: every frame gets its own paint.
    void liveFor(double seconds) {
        // Qt merges update requests that are pending together into one paint. Processing events
        // after each step of 1/120 second keeps the frames apart, so about 120 of them pass in one
        // second and paints can be counted.
        const double step = 1 / 120.0;
        for (double t = 0; t < seconds; t += step) {
            services.loop.advance(step);
            services.background.runAll();
            QApplication::processEvents();
        }
    }

    MonitorTexts texts;
    MonitorPageServices services;
    // Declared after `services` because it uses that object's loop and clock: members are built in
    // order and destroyed in reverse, so the installation ends before what it points to.
    Installation timing = ViewTiming::install(services.loop, services.clock);
};

// Pins the switch between the two arrangements to the pixel, with one width on either side of it.
TEST_F(MonitorWindowViewTest, AReaderOf748IsWideAnd747PutsTheSideColumnBelow) {
    publishMeasured(true);
    for (const int width : {748, 747}) {
        SCOPED_TRACE(width);
        MonitorWindowView* page = nullptr;
        auto host = hostAt(width, page);
        QApplication::processEvents();
        const QImage image = renderWidget(*host);
        saveViewImage(image, QStringLiteral("MonitorWindowView"), QString::number(width));

        // The cards may sit in nested containers, so their corners are mapped to the page before
        // they are compared with each other.
        const QRect apps(page->appsCard()->mapTo(page, QPoint(0, 0)), page->appsCard()->size());
        const QRect side(page->sideColumn()->mapTo(page, QPoint(0, 0)), page->sideColumn()->size());
        const QRect cpu(page->cpuCard()->mapTo(page, QPoint(0, 0)), page->cpuCard()->size());
        EXPECT_EQ(cpu.left(), 24);
        EXPECT_EQ(cpu.top(), 22);
        EXPECT_EQ(cpu.height(), 248);
        EXPECT_EQ(page->gaugeRow()->height(), 96);
        if (width == 748) {
            EXPECT_TRUE(page->isWideArrangement());
            EXPECT_EQ(side.width(), 300);
            // QRect::right() is the last pixel inside, one less than left plus width, hence the
            // extra 1 in the gaps. At 748 the margins take 48, the side column 300 and the gap 14,
            // which leaves 386 for the applications.
            EXPECT_EQ(side.left() - apps.right() - 1, 14);
            EXPECT_EQ(side.top(), apps.top());
            EXPECT_EQ(side.right(), width - 24 - 1);
        } else {
            EXPECT_FALSE(page->isWideArrangement());
            // Stacked, both take the full width between the margins: 747 - 48 = 699.
            EXPECT_EQ(side.width(), 747 - 48);
            EXPECT_EQ(apps.width(), 747 - 48);
            EXPECT_EQ(side.top() - apps.bottom() - 1, 14);
        }
    }
}

// Without any sample the page must say that it is measuring, and must not show zeros or a scale
// that nothing supports.
TEST_F(MonitorWindowViewTest, BeforeTheFirstSampleThePageWarmsUp) {
    MonitorWindowView* page = nullptr;
    auto host = hostAt(900, page);
    QApplication::processEvents();
    saveViewImage(renderWidget(*host), QStringLiteral("MonitorWindowView"), QStringLiteral("warming"));

    EXPECT_EQ(page->cpuRing()->centreText(), QStringLiteral("Measuring…"));
    EXPECT_FALSE(page->showsLegend());
    EXPECT_FALSE(page->showsHighPill());
    EXPECT_TRUE(page->showsWarmingLabel());
    EXPECT_FALSE(page->showsCeilingMark());
    EXPECT_EQ(page->footerStartText(), QStringLiteral("Measuring…"));
    // No graphics reading, not measured yet: two gauges without values.
    const auto gauges = page->gauges();
    ASSERT_EQ(gauges.size(), 2U);
    EXPECT_EQ(gauges[0]->figureText(), QStringLiteral("Measuring…"));
    EXPECT_FALSE(page->batteryCard()->isVisibleTo(page));
    EXPECT_EQ(page->rateRows()[0]->valueText(), QStringLiteral("\u2014"));
    EXPECT_EQ(page->appsCard()->emptyText(), QStringLiteral("Measuring…"));

    // Nineteen seconds of samples still warm up; twenty show the scale.
    publishProcessor(std::vector<std::vector<double>>(20, {10, 20}));
    EXPECT_TRUE(page->showsWarmingLabel());
    // Samples stand one second apart, so 21 of them span 20 seconds while the 20 before spanned
    // only 19. The page is already on screen, so this also shows that it follows the trace.
    publishProcessor(std::vector<std::vector<double>>(21, {10, 20}));
    EXPECT_FALSE(page->showsWarmingLabel());
    EXPECT_TRUE(page->showsCeilingMark());
}

TEST_F(MonitorWindowViewTest, HighLoadShowsThePillAndMarksTheBusiestApplication) {
    publishMeasured(true);
    services.sensors.gpuUsage.set(37.0);
    services.sensors.processUsages.set(
        {app(1, "Browser", 20, 3'000'000'000), app(2, "Compiler", 50, 500'000'000)});
    std::vector<std::vector<double>> parts(30, {10, 20});
    // Only the newest sample is busy: 30 system and 60 user make 90, exactly the load at which the
    // pill appears. The 29 quiet samples before it must not hold the pill back.
    parts.back() = {30, 60};
    publishProcessor(parts);

    MonitorWindowView* page = nullptr;
    auto host = hostAt(900, page);
    QApplication::processEvents();
    saveViewImage(renderWidget(*host), QStringLiteral("MonitorWindowView"), QStringLiteral("high"));

    EXPECT_TRUE(page->showsHighPill());
    EXPECT_EQ(page->highPillText(), QString::fromStdString(loc("monitor.page.cpuHigh")));
    EXPECT_TRUE(page->cpuRing()->isHigh());
    EXPECT_EQ(page->cpuRing()->centreText(), QStringLiteral("90%"));
    ASSERT_TRUE(page->showsLegend());
    // The legend names the user share first, although a sample stores the system share first; 60
    // and 30 differ so that a swap would show.
    EXPECT_EQ(page->legendItems()[0]->text(), QStringLiteral("User 60%"));
    EXPECT_EQ(page->legendItems()[1]->text(), QStringLiteral("System 30%"));
    EXPECT_FALSE(page->showsCompactHeader());

    // A narrow page has no room for eyebrow, pill and legend: pill and legend stay.
    page->setGeometry(0, 0, 560, 900);
    host->resize(560, 900);
    QApplication::processEvents();

    saveViewImage(renderWidget(*host), QStringLiteral("MonitorWindowView"), QStringLiteral("compactHeader"));
    EXPECT_TRUE(page->showsCompactHeader());
    EXPECT_TRUE(page->showsHighPill());
    EXPECT_TRUE(page->showsLegend());
    // Back to the wide page, so the checks below do not depend on the compact header.
    page->setGeometry(0, 0, 900, 900);
    host->resize(900, 900);
    QApplication::processEvents();

    const auto gauges = page->gauges();
    // The graphics gauge exists only while there is a graphics reading, and it takes the first
    // place. The 61% is therefore read at index 1 here.
    ASSERT_EQ(gauges.size(), 3U);
    EXPECT_EQ(gauges[0]->inputs().title, QStringLiteral("Graphics"));
    EXPECT_EQ(gauges[1]->figureText(), QStringLiteral("61%"));

    auto* apps = page->appsCard();
    ASSERT_EQ(apps->rowCount(), 2);
    // Ranked by processor: 50 for the compiler against 20 for the browser, although it was
    // published second.
    EXPECT_EQ(apps->rowName(0), QStringLiteral("Compiler"));
    EXPECT_TRUE(apps->inputs().highlightsFirst);

    // Just under 90 %: no pill, no highlight.
    parts.back() = {30, 59.9};
    publishProcessor(parts);
    EXPECT_FALSE(page->showsHighPill());
    EXPECT_FALSE(apps->inputs().highlightsFirst);

    // Ranked by memory while busy: the browser leads and nothing is highlighted.
    parts.back() = {30, 60};
    publishProcessor(parts);
    apps->picker()->segmentButton(1)->click();
    EXPECT_EQ(page->appsFocus(), MonitorFocus::memory);
    EXPECT_EQ(apps->rowName(0), QStringLiteral("Browser"));
    EXPECT_FALSE(apps->inputs().highlightsFirst);

    // The reading of graphics goes away: its gauge goes with it.
    services.sensors.gpuUsage.set(std::nullopt);
    QApplication::processEvents();
    EXPECT_EQ(page->gauges().size(), 2U);
}

TEST_F(MonitorWindowViewTest, TheFullHeaderNeedsTheRowSpacingOnBothSidesOfItsSpacer) {
    // A steady 90 keeps both the pill and the legend visible, the case in which the header is at
    // its fullest.
    publishProcessor(std::vector<std::vector<double>>(30, {30, 60}));
    MonitorWindowView* page = nullptr;
    auto host = hostAt(900, page);
    QWidget* header = page->chartHeader();
    auto* eyebrow = header->findChild<TavrinEyebrow*>();
    ASSERT_NE(eyebrow, nullptr);
    QWidget* pill = page->highPill();
    QWidget* legend = page->legendItems()[0]->parentWidget();
    // Widths come from the size hints, so the expected limit follows the fonts and the wording in
    // use and is not a fixed number.
    const auto wide = [](QWidget* widget) { return widget->sizeHint().width(); };
    // Eyebrow, 12, pill, 12, the spacer of 8, 12, legend.
    const int full = wide(eyebrow) + 12 + wide(pill) + 12 + 8 + 12 + wide(legend);

    struct Case {
        int width;
        bool compact;
    };
    // One pixel short must already drop the eyebrow, the exact width must keep it, and 30 pixels
    // more must change nothing but the free space.
    for (const Case c : {Case{full - 1, true}, Case{full, false}, Case{full + 30, false}}) {
        SCOPED_TRACE(c.width);
        // Only the header is resized. It is visible, so Qt sends the resize event at once and the
        // arrangement can be checked without processing events.
        header->resize(c.width, header->height());
        EXPECT_EQ(page->showsCompactHeader(), c.compact);
        EXPECT_EQ(eyebrow->isVisibleTo(header), !c.compact);
        EXPECT_TRUE(pill->isVisibleTo(header));
        // The legend keeps the trailing end and, before it, the spacer with the spacing either side.
        EXPECT_EQ(legend->geometry().right(), c.width - 1);
        // At least 32: the spacer is 8 wide at its smallest and takes up spare width, so the gap
        // may be larger but never smaller.
        EXPECT_GE(legend->x() - pill->geometry().right() - 1, 12 + 8 + 12);
    }
}

// Keeps the layout in memory, so the registry can save and load without touching the user's stored
// settings. It reports no layout until the first save, as on a first start.
class MemoryLayoutStore final : public ModuleLayoutStore {
public:
    std::optional<TavrinModuleLayout> loadLayout() override { return saved; }
    void saveLayout(const TavrinModuleLayout& layout) override { saved = layout; }
    std::optional<TavrinModuleLayout> saved;
};

TEST_F(MonitorWindowViewTest, ThePillSaysWhetherTheNotchIsToldAndFollowsTheSwitch) {
    ModuleRegistry registry(std::make_shared<MemoryLayoutStore>(),
                            [] { return ModuleLayoutMigration::newUserLayout(); });
    // Both modules are registered and active before the connection is switched, so the pill's text
    // depends on the switch alone.
    for (const auto id : {TavrinModuleID::monitor, TavrinModuleID::zodiz}) {
        registry.registerModule(std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(id)));
        registry.setActive(id, true);
    }
    registry.setConnection(TavrinConnectionID::resourceAlert, false);
    // A single sample is enough for the pill: it goes by the newest load, not by the length of the
    // trace.
    publishProcessor({{30, 60}});

    auto host = std::make_unique<QWidget>();
    // Built by hand and not through hostAt(), because this page needs a registry, which the helper
    // leaves null.
    auto* page = new MonitorWindowView(services.monitor, services.sensors, &registry, nullptr, host.get());
    page->setGeometry(0, 0, 900, 900);
    host->show();
    QApplication::processEvents();
    ASSERT_TRUE(page->showsHighPill());
    EXPECT_EQ(page->highPillText(), QString::fromStdString(loc("monitor.page.cpuHigh")));

    registry.setConnection(TavrinConnectionID::resourceAlert, true);
    ASSERT_TRUE(registry.isConnectionEnabled(TavrinConnectionID::resourceAlert));
    // The page was not rebuilt in between, so a new text proves that it listens to the registry.
    QApplication::processEvents();
    EXPECT_EQ(page->highPillText(), QString::fromStdString(loc("monitor.page.cpuHighZodiz")));
    // The page holds a pointer to the local registry, so it is taken down while the registry still
    // exists.
    host.reset();
}

TEST_F(MonitorWindowViewTest, BatteryCardShowsTheLevelAsReportedOverAFullBar) {
    publishMeasured(true);
    MonitorWindowView* page = nullptr;
    auto host = hostAt(900, page);
    EXPECT_TRUE(page->batteryCard()->isVisibleTo(page));
    EXPECT_EQ(page->batteryLevelText(), QStringLiteral("104%"));
    EXPECT_EQ(page->batteryStateText(), QString::fromStdString(loc("monitor.page.pluggedIn")));
    // The bar runs from 0 to 1 and stays full at 104%, while the text above keeps the reported
    // figure.
    EXPECT_DOUBLE_EQ(page->batteryBar()->value(), 1.0);
}

TEST_F(MonitorWindowViewTest, TheBatteryCardIsOneElementAndTheChartsMarksAreNotRead) {
    publishMeasured(true);
    // Thirty samples span 29 seconds, long enough for the ceiling mark to be shown; otherwise its
    // absence from what is read would prove nothing.
    publishProcessor(std::vector<std::vector<double>>(30, {10, 20}));
    MonitorWindowView* page = nullptr;
    auto host = hostAt(900, page);
    ASSERT_TRUE(page->showsCeilingMark());

    // The title, the level and the state come as one line, so a screen reader does not stop at
    // three loose texts.
    EXPECT_EQ(readAloudLine(page->batteryCard()), "Battery, 104%, " + loc("monitor.page.pluggedIn"));
    const QStringList processor = readAloud(page->cpuCard());
    const std::string joined = readAloudLine(page->cpuCard());
    EXPECT_TRUE(processor.contains(page->cpuRing()->accessibleName())) << joined;
    // The ceiling's "100%" and the footer's times repeat what the chart says.
    for (const auto& mark : {QStringLiteral("100%"), page->footerStartText(),
                             QString::fromStdString(loc("monitor.chart.now"))}) {
        EXPECT_FALSE(processor.contains(mark)) << mark.toStdString() << " in " << joined;
    }
}

// The page counts as a viewer of both services only while it is shown. A count left behind would
// keep them sampling for nobody, so hiding and destroying are both checked.
TEST_F(MonitorWindowViewTest, ViewsLiveWhileOnScreenAndWithdrawsWhenHiddenOrGone) {
    MonitorWindowView* page = nullptr;
    auto host = hostAt(900, page);
    EXPECT_TRUE(page->isViewing());
    EXPECT_EQ(services.monitor.liveViewers(), 1);
    EXPECT_EQ(services.sensors.viewerCount(), 1);

    // The counts are read without processing events in between: the page must withdraw during the
    // hide itself.
    host->hide();
    EXPECT_FALSE(page->isViewing());
    EXPECT_EQ(services.monitor.viewers(), 0);
    EXPECT_EQ(services.sensors.viewerCount(), 0);
    EXPECT_FALSE(services.sensors.isMeasuring());

    // Published while hidden: caught up when shown again.
    publishMeasured(true);
    host->show();
    QApplication::processEvents();
    EXPECT_EQ(services.monitor.liveViewers(), 1);
    EXPECT_EQ(page->batteryLevelText(), QStringLiteral("104%"));

    // This time the page is destroyed while still shown, so its viewers have to be withdrawn
    // without the test hiding it first.
    host.reset();
    EXPECT_EQ(services.monitor.viewers(), 0);
    EXPECT_EQ(services.monitor.liveViewers(), 0);
    EXPECT_EQ(services.sensors.viewerCount(), 0);
}

TEST_F(MonitorWindowViewTest, UnseenThePageArmsNoTimerAndAsksNoSamplesUntilSeenAgain) {
    platform::testing::FakeWindowCoverage coverage;
    // Declared before the host and after the coverage, so the page goes first, then the
    // installation, then the object it refers to.
    const Installation covering = ViewExposure::installCoverage(coverage);
    MonitorWindowView* page = nullptr;
    auto host = hostAt(900, page);

    struct Case {
        const char* name;
        std::function<void()> leave;
        std::function<void()> comeBack;
    };
    const Case cases[] = {
        {"covered by another window", [&] { coverage.coverAll(true); }, [&] { coverage.coverAll(false); }},
        {"hidden", [&] { host->hide(); }, [&] { host->show(); }},
    };
    // The cases share one page, and each starts from the visible state that the previous comeBack
    // restored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A service that stops sampling forgets its trace: a chart to move again.
        publishProcessor({{10, 20}, {12, 24}, {11, 30}});
        ASSERT_TRUE(page->isViewing());
        ASSERT_TRUE(services.monitor.isMonitoring());
        ASSERT_TRUE(page->isFollowingTheClock());
        ASSERT_TRUE(page->chart()->layers()->isPulsing());

        c.leave();
        QApplication::processEvents();
        EXPECT_FALSE(page->isViewing());
        EXPECT_EQ(services.monitor.viewers(), 0);
        EXPECT_FALSE(services.monitor.isMonitoring());
        EXPECT_FALSE(services.sensors.isMeasuring());
        EXPECT_FALSE(page->chart()->layers()->isPulsing());
        // The page and the services share this loop, so zero covers them all; a single forgotten
        // timer would fail here.
        EXPECT_EQ(services.loop.pendingTimerCount(), 0U) << "no clock of the page or its samplers runs";

        c.comeBack();
        QApplication::processEvents();
        EXPECT_TRUE(page->isViewing());
        EXPECT_EQ(services.monitor.liveViewers(), 1);
        EXPECT_EQ(services.sensors.viewerCount(), 1);
        EXPECT_TRUE(services.monitor.isMonitoring());
        EXPECT_TRUE(page->isFollowingTheClock());
    }
}

// Guards the cost of a sample by counting: full redraws where a value changed, small regions where
// only the arcs move, and none for the surfaces underneath.
TEST_F(MonitorWindowViewTest, ASampleRepaintsEachLivePieceOnceAndItsFramesOnlyWhatMoved) {
    publishMeasured(false);
    MonitorWindowView* page = nullptr;
    auto host = hostAt(900, page);
    sample();
    // Lets the first sample's glide end before the counts are taken, so leftover frames are not
    // blamed on the sample under test.
    liveFor(1.5);

    auto* ring = page->cpuRing();
    auto* gauge = page->gauges().back();
    auto* cpuCard = static_cast<TavrinPageCard*>(page->cpuCard())->card();
    PaintLog ringPaints(ring);
    PaintLog gaugePaints(gauge);
    const int trackPaints = ring->trackPaintCount();
    const int surfacePaints = cpuCard->surfacePaintCount();
    const int rebuilds = page->chart()->layers()->rebuildCount();

    // A busier second: the ring's arcs glide to it, the disk gauge shows it.
    services.reader->capacity = {500, 100};
    // The same steps as in sample(), but asked for directly, without moving the clock. The test
    // processes no events before the processor trace is published too, so both changes can share
    // one repaint.
    services.monitor.refreshNow();
    services.background.runAll();
    services.loop.runPending();
    publishProcessor({{10, 20}, {12, 24}, {11, 30}, {20, 40}});
    liveFor(1);

    EXPECT_EQ(page->chart()->layers()->rebuildCount(), rebuilds + 1) << "one new picture of the curves";
    EXPECT_EQ(gaugePaints.regions.size(), 1U) << "a gauge redraws once for its new value";
    const QRect whole = ring->rect();
    int wholeRing = 0;
    for (const QRegion& region : ringPaints.regions) {
        // Nothing is left when the region is taken away from the ring's rectangle, so this paint
        // covered the whole ring.
        if ((QRegion(whole) - region).isEmpty()) {
            ++wholeRing;
        } else {
            // Compares the bounding box with half the ring's area: for a ring of 100 × 100 a frame
            // has to stay below 5000 square pixels.
            EXPECT_LT(region.boundingRect().width() * region.boundingRect().height(),
                      whole.width() * whole.height() / 2)
                << "a frame of the arcs repaints only around their ends";
        }
    }
    EXPECT_EQ(wholeRing, 1) << "the new figure draws the ring once";
    EXPECT_GT(ringPaints.regions.size(), 1U) << "the arcs glide";
    EXPECT_EQ(ring->trackPaintCount(), trackPaints) << "the track is copied, not painted again";
    EXPECT_EQ(cpuCard->surfacePaintCount(), surfacePaints)
        << "the frames over the card leave its surface as it was painted";
}

// The glide must not bring a timer of its own: the number of pending timers stays the same before,
// during and after it.
TEST_F(MonitorWindowViewTest, TheArcsGlideOnTheFramesOfTheChartsPulse) {
    publishMeasured(false);
    MonitorWindowView* page = nullptr;
    auto host = hostAt(900, page);
    publishProcessor({{10, 20}, {12, 24}, {11, 30}});
    liveFor(1.5);
    ASSERT_TRUE(page->chart()->layers()->isPulsing());
    ASSERT_FALSE(page->cpuRing()->isAnimating());
    const auto timers = services.loop.pendingTimerCount();

    publishProcessor({{10, 20}, {12, 24}, {11, 30}, {30, 45}});
    // Publishing processes events but does not advance the loop, so the glide has begun and cannot
    // have ended yet.
    ASSERT_TRUE(page->cpuRing()->isAnimating());
    EXPECT_EQ(services.loop.pendingTimerCount(), timers) << "the glide ticks on the pulse's clock";
    // Attached after the sample was published, so it records the frames that follow and not the
    // paint made by publishing.
    PaintLog ringPaints(page->cpuRing());
    liveFor(1);
    EXPECT_FALSE(page->cpuRing()->isAnimating());
    EXPECT_GT(ringPaints.regions.size(), 2U) << "the arcs still glide, frame by frame";
    EXPECT_EQ(services.loop.pendingTimerCount(), timers);
}

// Counts the requests to lay out again that reach widgets of `root`.
class LayoutRequestLog final : public QObject {
    Q_OBJECT

public:
    // The filter sits on the application because layout requests go to individual widgets; one on
    // the root alone would miss those sent to its descendants.
    explicit LayoutRequestLog(QWidget* root) : root_(root) { qApp->installEventFilter(this); }
    ~LayoutRequestLog() override { qApp->removeEventFilter(this); }
    std::vector<QString> receivers;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The widget check comes before the cast, since an application filter also sees events for
        // objects that are not widgets.
        if (event->type() == QEvent::LayoutRequest && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // isAncestorOf() does not count a widget as its own ancestor, so the root is compared
            // separately.
            if (widget == root_ || root_->isAncestorOf(widget)) {
                receivers.push_back(QString::fromLatin1(widget->metaObject()->className()) +
                                    QStringLiteral(" ") + widget->objectName());
            }
        }
        return false;
    }

private:
    // Not owned, and read on later layout requests, so it has to outlive the log.
    QWidget* root_;
};

TEST_F(MonitorWindowViewTest, ASampleWhoseTextsKeepTheirWidthsLaysNothingOut) {
    publishMeasured(false);
    MonitorWindowView* page = nullptr;
    auto host = hostAt(900, page);
    publishProcessor({{10, 20}, {12, 24}, {11, 30}});
    liveFor(1.5);

    // Started only after the page has settled, since building and first filling it does lay things
    // out.
    LayoutRequestLog log(host.get());
    // Figures of the same number of digits: every text keeps its width.
    publishProcessor({{10, 20}, {12, 24}, {11, 30}, {13, 31}});
    liveFor(1);
    // The totals go from 41 to 44 to 46 and the shares keep two digits as well. Two samples in a
    // row show that the quiet is not a matter of the first one.
    publishProcessor({{10, 20}, {12, 24}, {11, 30}, {13, 31}, {14, 32}});
    liveFor(1);
    // Reports every receiver by class and object name, so a failure points to the widget whose
    // size changed.
    for (const auto& receiver : log.receivers) {
        ADD_FAILURE() << "laid out again: " << receiver.toStdString();
    }
}

TEST_F(MonitorWindowViewTest, AMachineWithoutTemperatureSensorsIsNotToldItIsCool) {
    // Set before the page is built, because showing the page starts the measuring.
    services.sensorReaders->sensed = false;
    MonitorWindowView* page = nullptr;
    auto host = hostAt(900, page);
    services.background.runAll();
    services.loop.runPending();
    QApplication::processEvents();

    const auto* card = page->thermalCard();
    EXPECT_EQ(card->headerText(), QString::fromStdString(loc("monitor.page.thermal.unsensed")));
    EXPECT_EQ(card->detailText(), QString::fromStdString(loc("monitor.page.thermal.unsensedDetail")));
    // The colour of the bare track stands for a step not reached, so a filled capsule would claim
    // a thermal state nobody measured.
    const auto track = toQColor(TavrinTheme::dark().track());
    for (const auto& color : card->capsuleColors()) {
        EXPECT_EQ(color, track) << "no step is reached without a reading";
    }
    EXPECT_EQ(card->spokenLabel().toStdString(), loc("monitor.page.thermal") + ", " +
                                                     loc("monitor.page.thermal.unsensed") + ", " +
                                                     loc("monitor.page.thermal.unsensedDetail"));

    // A machine that has one reads as before.
    services.sensorReaders->sensed = true;
    // A second has to pass for the next reading to be due; then it is taken in the background and
    // delivered, and the same card must change its text.
    services.loop.advance(1);
    services.background.runAll();
    services.loop.runPending();
    QApplication::processEvents();
    EXPECT_EQ(card->detailText(), QString::fromStdString(loc("monitor.page.thermal.normalDetail")));
}

TEST_F(MonitorWindowViewTest, TheFooterFollowsTheClockOnlyWhileShown) {
    publishProcessor({{10, 20}, {10, 20}});
    MonitorWindowView* page = nullptr;
    auto host = hostAt(900, page);
    const QString first = page->footerStartText();
    // No events are processed after this: the label must change from the loop's timers alone, with
    // no new sample published.
    services.loop.advance(30);
    EXPECT_NE(page->footerStartText(), first);
    EXPECT_EQ(page->footerStartText().toStdString(),
              MonitorWindowText::startLabel(services.monitor.cpuTrace().get(), services.clock.now()));

    host->hide();
    // Read after hiding, so that a last update made by the hide itself would not count as a
    // running timer.
    const QString hidden = page->footerStartText();
    services.loop.advance(30);
    EXPECT_EQ(page->footerStartText(), hidden) << "no timer runs for a hidden page";
}

} // namespace

#include "MonitorWindowViewTests.moc"
