/*
 * Exercises the hub tile, the sidebar value and the status line over one monitor service whose
 * clock, loop and background work the tests drive by hand. Most tests write the service's metrics
 * or trace directly and read back what the widgets show; the repaint test instead sends samples
 * through the reader, as in normal running. Views ask the service for sampling only while they can
 * be seen, so tests about viewers show the host first. The last tests cover the registry and the
 * menu line, which depend on a service being installed.
 */
#include "App/TavrinModules.h"
#include "Core/Localization/Loc.h"
#include "Core/Modules/MenuBarStatus.h"
#include "Core/Modules/TavrinHubTiles.h"
#include "Features/Monitor/Hub/Views/MonitorHubTile.h"
#include "Features/Monitor/Hub/Views/MonitorSidebarValue.h"
#include "Features/Monitor/Hub/Views/MonitorStatusLine.h"
#include "Features/Monitor/MonitorViewTestSupport.h"
#include "Features/Monitor/ViewModels/MonitorPageServices.h"
#include "Features/Monitor/ViewModels/MonitorTexts.h"
#include "Features/Monitor/Views/MonitorModuleDescriptor.h"
#include "Platform/Testing/FakeWindowCoverage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSparkline.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"
#include "Shared/UIComponents/Views/ViewExposure.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

// Counts the repaints of a widget.
class PaintCount final : public QObject {
    Q_OBJECT

public:
    // The widget becomes the parent, yet the tests keep the counter on the stack. That works only
    // while the counter is destroyed before the widget: its destructor then takes it off the
    // parent's child list, and nothing is deleted twice.
    explicit PaintCount(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    // Returning false lets the event go on to the widget, so counting does not stop the painting
    // it counts.
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Memory at 62 shows as "62%" and fills 0.62 of its bar; 125 GB free of 500 fills the disk bar to
// 1 - 125 / 500 = 0.75. The processor load alone decides whether there is an alert.
SystemMetricsData reading(double cpu) {
    SystemMetricsData m;
    m.cpuUsagePercentage = cpu;
    m.ramPressurePercentage = 62;
    m.diskTotalGB = 500;
    m.diskAvailableGB = 125;
    return m;
}

class MonitorHubTileTest : public ::testing::Test, protected monitorviewtest::MonitorViewStage {
protected:
    MonitorHubTileTest() {
        qtTestApp();
        ViewEnvironment::setTheme(&host, theme);
        host.resize(320, 280);
    }

    // The host owns the tile, so tests may drop the pointer or delete the tile early. The first
    // callback counts the times the monitor page was asked for.
    MonitorHubTile* tile() {
        auto* made = new MonitorHubTile(services.monitor, {[this] { ++opened; }, {}}, &host);
        made->setGeometry(0, 0, 320, 280);
        return made;
    }

    // Samples lie three seconds apart and the newest is at the present time: a count of 3 gives
    // now - 6, now - 3 and now. The trace is built afresh and replaces the service's old one, so
    // calling with 2 and then with 3 leaves three values, not five.
    void cpuSamples(int count) {
        MonitorTrace trace;
        for (int i = 0; i < count; ++i) {
            trace.append({10, 20.0 + i}, clock.now() - (count - 1 - i) * 3.0, MonitorTrace::Level::normal);
        }
        services.monitor.cpuTrace().set(trace);
    }

    const TavrinTheme& theme = TavrinTheme::dark();
    int opened = 0;
};

// A load of 95 would be an alert, but a disk total of 0 means no sample has come in yet. The tile
// must therefore stay calm and show the waiting text in place of the figure.
TEST_F(MonitorHubTileTest, WaitsForTheFirstSampleWithADiskReading) {
    auto snapshot = reading(95);
    snapshot.diskTotalGB = 0;
    services.monitor.metrics().set(snapshot);
    auto* view = tile();
    saveViewImage(renderWidget(host, host.size()), QStringLiteral("MonitorHubTile"),
                  QStringLiteral("waiting"));
    EXPECT_EQ(view->card()->status()->toStdString(), loc("hub.monitor.calm"));
    EXPECT_FALSE(view->card()->isLive());
    EXPECT_FALSE(view->waitingText()->isHidden());
    EXPECT_EQ(view->waitingText()->text().toStdString(), loc("hub.monitor.measuring"));
    EXPECT_EQ(view->waitingText()->color(), theme.textTertiary());
    // The figure may be hidden itself or through a parent; the test accepts either, so the tile's
    // layout can change without breaking it.
    EXPECT_TRUE(view->cpuFigure()->isHidden() || view->cpuFigure()->parentWidget()->isHidden() ||
                !view->cpuFigure()->isVisibleTo(&host));
}

TEST_F(MonitorHubTileTest, ShowsTheReadingsAndOpensTheMonitorPage) {
    services.monitor.metrics().set(reading(42));
    cpuSamples(10);
    auto* view = tile();
    saveViewImage(renderWidget(host, host.size()), QStringLiteral("MonitorHubTile"), QStringLiteral("calm"));
    EXPECT_EQ(view->card()->title().toStdString(), loc("module.monitor"));
    EXPECT_EQ(view->card()->status()->toStdString(), loc("hub.monitor.calm"));
    EXPECT_EQ(view->cpuFigure()->text(), QStringLiteral("42%"));
    EXPECT_EQ(view->cpuFigure()->color(), theme.textPrimary());
    EXPECT_EQ(view->sparkline()->values().size(), 10U);
    EXPECT_EQ(view->sparkline()->height(), 54);
    EXPECT_FALSE(view->sparklineOverlay()->isVisibleTo(&host));
    EXPECT_DOUBLE_EQ(view->memoryBar()->value(), 0.62);
    EXPECT_EQ(view->memoryDetail()->text(), QStringLiteral("62%"));
    EXPECT_DOUBLE_EQ(view->diskBar()->value(), 0.75);
    EXPECT_EQ(view->diskDetail()->text().toStdString(), loc("hub.monitor.free", std::string("125.0 GB")));
    // The meters sit at the bottom of the card.
    EXPECT_GT(view->diskBar()->mapTo(&host, QPoint()).y(), 200);
    ASSERT_NE(view->card()->openButton(), nullptr);
    EXPECT_EQ(view->card()->openButton()->accessibleName().toStdString(),
              loc("hub.home.openModule", loc("module.monitor")));
    view->card()->openButton()->click();
    EXPECT_EQ(opened, 1);
}

// 95 is over the processor limit of 90, so the card turns live and the figure takes the accent
// colour. Going back to 50 has to undo both on the same tile, without building it again.
TEST_F(MonitorHubTileTest, AnAlertMakesTheTileLive) {
    services.monitor.metrics().set(reading(95));
    cpuSamples(2);
    auto* view = tile();
    saveViewImage(renderWidget(host, host.size()), QStringLiteral("MonitorHubTile"), QStringLiteral("alert"));
    EXPECT_EQ(view->card()->status()->toStdString(), loc("hub.monitor.alert.cpu"));
    EXPECT_TRUE(view->card()->isLive());
    EXPECT_EQ(view->cpuFigure()->color(), theme.accentText());
    EXPECT_TRUE(view->sparklineOverlay()->isVisibleTo(&host)) << "two values still say measuring";
    // The third value arrives through the trace alone, with the metrics unchanged, so the tile has
    // to follow both.
    cpuSamples(3);
    EXPECT_FALSE(view->sparklineOverlay()->isVisibleTo(&host));
    services.monitor.metrics().set(reading(50));
    EXPECT_FALSE(view->card()->isLive());
    EXPECT_EQ(view->cpuFigure()->color(), theme.textPrimary());
}

// Each of the three views counts once, as an ordinary viewer and not as a live one. Sampling must
// outlast the first two views and end with the last, whether a view leaves by being deleted or by
// being hidden.
TEST_F(MonitorHubTileTest, EachViewCountsAsAViewerWhileShown) {
    services.monitor.metrics().set(reading(42));
    auto* view = tile();
    auto* sidebar = new MonitorSidebarValue(services.monitor, &host);
    auto* status = new MonitorStatusLine(services.monitor, &host);
    host.show();
    EXPECT_EQ(services.monitor.viewers(), 3);
    EXPECT_EQ(services.monitor.liveViewers(), 0);
    EXPECT_TRUE(services.monitor.isMonitoring());
    delete view;
    EXPECT_TRUE(services.monitor.isMonitoring());
    delete status;
    EXPECT_TRUE(services.monitor.isMonitoring());
    sidebar->hide();
    EXPECT_EQ(services.monitor.viewers(), 0);
    EXPECT_FALSE(services.monitor.isMonitoring());
}

TEST_F(MonitorHubTileTest, ACoveredHubAsksForNoSamplesUntilItIsSeenAgain) {
    platform::testing::FakeWindowCoverage coverage;
    // Declared after the fake, so it is destroyed first and does not outlive the coverage it was
    // given.
    const Installation covering = ViewExposure::installCoverage(coverage);
    services.monitor.metrics().set(reading(42));
    tile();
    auto* sidebar = new MonitorSidebarValue(services.monitor, &host);
    new MonitorStatusLine(services.monitor, &host);
    host.show();
    ASSERT_EQ(services.monitor.viewers(), 3);
    // The first sample, with its wait for the disk, runs its course.
    services.background.runAll();
    services.loop.runPending();

    // The widgets are still shown in Qt's sense here; only the coverage changes. Being shown is
    // therefore not enough to count as a viewer.
    coverage.coverAll(true);
    EXPECT_EQ(services.monitor.viewers(), 0);
    EXPECT_FALSE(services.monitor.isMonitoring());
    // This holds only because the first sample was run to its end above; a wait still pending from
    // it would blur what covering the window does.
    EXPECT_EQ(services.loop.pendingTimerCount(), 0U);

    coverage.coverAll(false);
    EXPECT_EQ(services.monitor.viewers(), 3);
    EXPECT_TRUE(services.monitor.isMonitoring());
    EXPECT_FALSE(sidebar->value()->isHidden()) << "drawn again as it comes back";
}

TEST_F(MonitorHubTileTest, EachSampleRedrawsTheTileOnceAndNothingRunsBetween) {
    auto* view = tile();
    host.show();
    // The service's own samples, the processor a little further each time;
    // the first two give the baseline and the first load.
    services.reader->ticks = ProcessorTicks{};
    int step = 0;
    const auto sample = [&] {
        ++step;
        ProcessorTicks::Core core;
        // User ticks grow with the square of the step so that the load differs at each sample.
        // From step 2 to 3 user gains 500, system 50 and idle 1000, a load of 550 / 1550 or about
        // 35 %; the next step gives 750 / 1750, about 43 %. Steady growth would repeat the same
        // load, and the figure would have nothing new to draw.
        core.user = 100U * static_cast<std::uint64_t>(step * step);
        core.system = 50U * static_cast<std::uint64_t>(step);
        core.idle = 1000U * static_cast<std::uint64_t>(step);
        services.reader->ticks->cores = {{0, core}};
        // The order matters: the new ticks must be in place before time moves on, then the
        // background work runs, then the loop takes up what it left, and last Qt handles the paint
        // events.
        services.loop.advance(SystemMonitorService::interval);
        services.background.runAll();
        services.loop.runPending();
        QApplication::processEvents();
    };
    sample();
    sample();
    // The counters start after the first two samples, so the painting caused by showing the tile
    // is not counted.
    PaintCount figure(view->cpuFigure());
    PaintCount sparkline(view->sparkline());
    PaintCount card(view->card());
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        sample();
        EXPECT_EQ(sparkline.count, i) << "one repaint for the snapshot and the trace together";
        EXPECT_EQ(card.count, i);
        // An upper bound only: the figure need not repaint at each sample, but must not do so
        // twice for one.
        EXPECT_LE(figure.count, i);
        // Between samples the tile arms nothing and draws nothing.
        EXPECT_EQ(loop.pendingTimerCount(), 0U);
        // Stops a tenth of a second short of the interval, so no new sample is due and a repaint
        // here would be the tile's own doing.
        loop.advance(SystemMonitorService::interval - 0.1);
        QApplication::processEvents();
        EXPECT_EQ(card.count, i);
    }
}

// The sidebar value stays hidden until showing the host starts the sampling, while the status line
// gives the alert even before that. Dropping from 95 to 42 then ends the live look and turns the
// line into the readings.
TEST_F(MonitorHubTileTest, SidebarValueAndStatusLineFollowSampling) {
    services.monitor.metrics().set(reading(95));
    auto* sidebar = new MonitorSidebarValue(services.monitor, &host);
    auto* status = new MonitorStatusLine(services.monitor, &host);
    EXPECT_TRUE(sidebar->value()->isHidden()) << "not sampling yet";
    EXPECT_EQ(status->text().toStdString(), loc("hub.monitor.alert.cpu"));
    host.show();
    ASSERT_FALSE(sidebar->value()->isHidden());
    EXPECT_EQ(sidebar->value()->text(), QStringLiteral("95%"));
    EXPECT_TRUE(sidebar->value()->isLive());
    services.monitor.metrics().set(reading(42));
    EXPECT_FALSE(sidebar->value()->isLive());
    EXPECT_EQ(status->text().toStdString(), loc("menu.tile.monitor", std::string("42%"), std::string("62%")));
    saveViewImage(renderWidget(*status, {240, 20}), QStringLiteral("MonitorStatusLine"),
                  QStringLiteral("monitoring"));
}

TEST_F(MonitorHubTileTest, TheRegistryBuildsTheViewsOverTheInstalledService) {
    TavrinHubTiles tiles;
    TavrinModules::registerHubTiles(tiles, {MonitorModuleDescriptor::make()});
    EXPECT_TRUE(tiles.tile(TavrinModuleID::monitor, {}).isEmpty()) << "no service installed";
    // Kept in a variable so that the installation lasts while the views below are built.
    const auto installed = SystemMonitorService::install(services.monitor);
    const auto built = tiles.tile(TavrinModuleID::monitor, {});
    ASSERT_NE(built.as<TavrinWidgetView>(), nullptr);
    EXPECT_NE(qobject_cast<MonitorHubTile*>(built.as<TavrinWidgetView>()->widget()), nullptr);
    const auto sidebar = tiles.sidebarValue(TavrinModuleID::monitor);
    ASSERT_TRUE(sidebar && sidebar->as<TavrinWidgetView>());
    EXPECT_NE(qobject_cast<MonitorSidebarValue*>(sidebar->as<TavrinWidgetView>()->widget()), nullptr);
    const auto status = tiles.status(TavrinModuleID::monitor);
    ASSERT_TRUE(status && status->as<TavrinWidgetView>());
    EXPECT_NE(qobject_cast<MonitorStatusLine*>(status->as<TavrinWidgetView>()->widget()), nullptr);

    // The hub takes the widget out and owns it from then on.
    auto another = tiles.status(TavrinModuleID::monitor);
    ASSERT_TRUE(another && another->as<TavrinWidgetView>());
    // After this the wrapper holds no widget and the unique pointer deletes it, so it must not be
    // deleted through the wrapper as well.
    std::unique_ptr<QWidget> taken = another->as<TavrinWidgetView>()->take();
    EXPECT_NE(qobject_cast<MonitorStatusLine*>(taken.get()), nullptr);
    EXPECT_EQ(another->as<TavrinWidgetView>()->widget(), nullptr);
}

} // namespace

namespace {

// The status item's menu shows the monitor's line only once the installed
// service has sampled.
TEST_F(MonitorHubTileTest, TheMenuLineWaitsForTheInstalledServicesFirstSample) {
    const std::vector<TavrinModuleDescriptor> modules{MonitorModuleDescriptor::make()};
    EXPECT_FALSE(MenuBarStatus::live(modules).monitorLine) << "no service installed";
    const auto installed = SystemMonitorService::install(services.monitor);
    auto before = reading(42);
    // The total alone marks the snapshot as not sampled; the load of 42 is already there and must
    // not be enough to bring up the line.
    before.diskTotalGB = 0;
    services.monitor.metrics().set(before);
    EXPECT_FALSE(MenuBarStatus::live(modules).monitorLine) << "not sampled yet";
    services.monitor.metrics().set(reading(42));
    EXPECT_EQ(MenuBarStatus::live(modules).monitorLine,
              loc("menu.tile.monitor", std::string("42%"), std::string("62%")));
}

} // namespace

#include "MonitorHubTileViewTests.moc"
