/*
 * Checks the performance page of the notch, from the metrics it is handed to the pixels it paints.
 * Each test builds a page over the fixture's monitor service, which already holds one known
 * sample, then changes the samples, the visibility or the clicks and reads the page back through
 * its dashboard. Pages are children of the fixture's host widget, so showing or hiding the host
 * shows or hides the page. One test steps the fixture's loop frame by frame and bounds the
 * repaints.
 */
#include "Core/Localization/Loc.h"
#include "Features/Monitor/MonitorViewTestSupport.h"
#include "Features/Monitor/ViewModels/MonitorPageServices.h"
#include "Features/Monitor/ViewModels/MonitorTexts.h"
#include "Features/Monitor/Views/MetricGaugeCardView.h"
#include "Features/Monitor/Views/SensorsDashboardView.h"
#include "Features/Monitor/Views/ZodizPerformanceView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/PaintCounter.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

// The expected values in the tests derive from these figures: 9.8 of 16 GB gives a memory bar of
// 0.6125, 40 GB free of 500 gives a disk bar of 0.92, and a processor at 85 % and a battery at 15
// % off the charger each give a warning badge. A change here needs the same change in those
// assertions.
SystemMetricsData busyLaptop() {
    SystemMetricsData m;
    m.ramTotalGB = 16;
    m.ramUsedGB = 9.8;
    m.ramInactiveGB = 2.4;
    m.ramPressurePercentage = 61;
    m.diskTotalGB = 500;
    m.diskAvailableGB = 40;
    m.cpuUsagePercentage = 85;
    m.batteryLevelPercentage = 15;
    m.batteryIsPluggedIn = false;
    m.hasBattery = true;
    m.appMemoryUsageMB = 84;
    m.memoryPressure = MonitorTrace::Level::normal;
    return m;
}

class ZodizPerformanceViewTest : public ::testing::Test, protected monitorviewtest::MonitorViewStage {
protected:
    ZodizPerformanceViewTest() {
        qtTestApp();
        ViewEnvironment::setTheme(&host, TavrinTheme::dark());
        // The sample is set before a page exists, so a page built by a test starts from real
        // figures and not from empty values.
        services.monitor.metrics().set(busyLaptop());
    }

    // The host owns the returned page, and a test may delete it earlier, since a QWidget takes
    // itself off its parent when destroyed. The host is resized to the page's size, so a rendering
    // of the host shows the page and nothing beside it.
    ZodizPerformanceView* page(double width) {
        auto* made = new ZodizPerformanceView(services.monitor, width, &host);
        made->setGeometry(0, 0, static_cast<int>(width), 150);
        host.resize(static_cast<int>(width), 150);
        return made;
    }

    QStringList titles(ZodizPerformanceView& view) {
        QStringList shown;
        for (auto* card : view.dashboard()->cards()) {
            shown << card->reading().title;
        }
        return shown;
    }
};

// 539 and 540 stand on both sides of the width at which the battery card joins memory, disk and
// processor.
TEST_F(ZodizPerformanceViewTest, ThreeCardsOnANarrowNotchFourOnAWideOne) {
    auto* narrow = page(539);
    saveViewImage(renderWidget(host, host.size()), QStringLiteral("ZodizPerformanceView"),
                  QStringLiteral("3cards"));
    EXPECT_EQ(titles(*narrow), (QStringList{QString::fromStdString(loc("hub.monitor.memory")),
                                            QString::fromStdString(loc("perf.disk")),
                                            QString::fromStdString(loc("perf.cpu"))}));
    delete narrow;

    auto* wide = page(540);
    saveViewImage(renderWidget(host, host.size()), QStringLiteral("ZodizPerformanceView"),
                  QStringLiteral("4cards"));
    const auto cards = wide->dashboard()->cards();
    ASSERT_EQ(cards.size(), 4U);
    EXPECT_EQ(cards[3]->reading().title.toStdString(), loc("perf.battery"));
    EXPECT_EQ(cards[3]->badge()->kind(), TavrinBadgeKind::warning);
    EXPECT_EQ(cards[3]->reading().detail.toStdString(), loc("perf.onBattery"));
    // The processor at 85 % warns; its figure is the percentage itself.
    EXPECT_EQ(cards[2]->reading().value, QStringLiteral("85%"));
    EXPECT_EQ(cards[2]->badge()->kind(), TavrinBadgeKind::warning);
    EXPECT_EQ(cards[0]->reading().value, QStringLiteral("9.8"));
    // A page that just opened shows its bars filled at once.
    EXPECT_NEAR(cards[0]->bar()->value(), 9.8 / 16, 1e-9);
    // (500 - 40) / 500: the disk bar shows the used share, not the free one.
    EXPECT_NEAR(cards[1]->bar()->value(), 0.92, 1e-9);
    EXPECT_EQ(wide->caption()->text().toStdString(), loc("perf.subtab.sensors"));
    EXPECT_EQ(wide->liveText()->text().toStdString(), loc("perf.sensors.live"));
    EXPECT_EQ(wide->dashboard()->inactiveText()->text().toStdString(),
              loc("perf.inactiveCache", std::string("2.4")));
    EXPECT_EQ(wide->dashboard()->footprint()->text().toStdString(),
              loc("perf.tavrinFootprint", std::string("84")));
    // The cards share the row and stay inside the page.
    for (auto* card : cards) {
        EXPECT_GT(card->width(), 100);
        EXPECT_LE(card->mapTo(&host, QPoint(card->width(), 0)).x(), 540);
    }
    // The caption leads the header and the live mark closes it.
    EXPECT_LE(wide->caption()->mapTo(&host, QPoint()).x(), 1);
    EXPECT_GE(wide->liveText()->mapTo(&host, QPoint(wide->liveText()->width(), 0)).x(), 538);
    // The live mark is the theme's success colour.
    const QImage image = renderWidget(host, host.size());
    // The image is of the host, so the dot's centre has to be translated from the dot's own
    // coordinates before a pixel is read.
    const QPoint dot = wide->liveDot()->mapTo(&host, wide->liveDot()->rect().center());
    EXPECT_TRUE(colorsClose(colorAt(image, dot), toQColor(TavrinTheme::dark().brandColors.success), 40));
}

TEST_F(ZodizPerformanceViewTest, EachSampleRedrawsTheCards) {
    auto* view = page(600);
    auto next = busyLaptop();
    next.cpuUsagePercentage = 93;
    // The page already exists here, so the new sample reaches it through its observation of the
    // metrics, not through its construction. 93 % turns the badge from warning, as at 85 %, to
    // danger.
    services.monitor.metrics().set(next);
    const auto cards = view->dashboard()->cards();
    EXPECT_EQ(cards[2]->reading().value, QStringLiteral("93%"));
    EXPECT_EQ(cards[2]->badge()->kind(), TavrinBadgeKind::danger);
}

TEST_F(ZodizPerformanceViewTest, ASampleRedrawsThePageAFewTimesOnly) {
    auto* view = page(600);
    host.show();
    QCoreApplication::processEvents();
    const auto cards = view->dashboard()->cards();
    ASSERT_EQ(cards.size(), 4U);
    // The counters start after the window has been shown and its first events handled, so the
    // paints of opening do not enter the counts.
    PaintCounter pagePaints(&host);
    PaintCounter cpuBar(cards[2]->bar());
    PaintCounter cpuFigure(cards[2]->valueText());
    PaintCounter memoryBar(cards[0]->bar());
    // A frame of the screen, each a sixtieth of a second.
    const auto run = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            loop.advance(1.0 / 60);
            QCoreApplication::processEvents();
        }
    };

    for (const double cpu : {40.0, 60.0}) {
        SCOPED_TRACE(cpu);
        const int page = pagePaints.count();
        const int moving = cpuBar.count();
        const int figure = cpuFigure.count();
        const int still = memoryBar.count();
        // The processor's bar has far to go; the memory's moves under a point.
        auto next = busyLaptop();
        next.cpuUsagePercentage = cpu;
        // 40 / 10000 adds 0.004 GB, which moves the memory bar by 0.00025 of its length: the
        // sample differs, yet there is next to nothing to draw.
        next.ramUsedGB = 9.8 + cpu / 10000;
        services.monitor.metrics().set(next);
        run(SystemMonitorService::interval);
        EXPECT_NEAR(cards[2]->bar()->value(), cpu / 100, 1e-9);
        EXPECT_GE(cpuBar.count() - moving, 4) << "the bar moves to its new place";
        EXPECT_LE(cpuBar.count() - moving, 10) << "at 30 frames a second, and only while it shows";
        EXPECT_LE(cpuFigure.count() - figure, 1) << "the rest of the card only when it changes";
        EXPECT_LE(memoryBar.count() - still, 1);
        // Ten paints for the moving bar and two more for all else on the page.
        EXPECT_LE(pagePaints.count() - page, 12);
    }
}

TEST_F(ZodizPerformanceViewTest, OnScreenItIsOnePlainViewer) {
    auto* view = page(600);
    EXPECT_EQ(services.monitor.viewers(), 0);
    host.show();
    EXPECT_EQ(services.monitor.viewers(), 1);
    EXPECT_EQ(services.monitor.liveViewers(), 0);
    EXPECT_TRUE(services.monitor.isMonitoring());
    EXPECT_EQ(services.monitor.samplingInterval(), SystemMonitorService::interval);

    // A second viewer joins, so that hiding the page can be told apart from the end of sampling.
    // The endViewing below takes it away again, and with no viewer left the service stops.
    services.monitor.beginViewing(true);
    host.hide();
    EXPECT_EQ(services.monitor.viewers(), 1);
    EXPECT_TRUE(services.monitor.isMonitoring()) << "the other viewer keeps it sampling";
    services.monitor.endViewing(true);
    EXPECT_FALSE(services.monitor.isMonitoring());

    host.show();
    EXPECT_EQ(services.monitor.viewers(), 1);
    // The host stays visible, so the page leaves without having been hidden and its destruction
    // has to give the viewer back.
    delete view;
    EXPECT_EQ(services.monitor.viewers(), 0) << "a page that goes counts itself out";
}

TEST_F(ZodizPerformanceViewTest, TheInfoButtonTogglesTheExplanationAcrossSamples) {
    auto* view = page(600);
    host.show();
    auto* dashboard = view->dashboard();
    EXPECT_EQ(dashboard->infoButton()->accessibleName().toStdString(), loc("perf.ramInfo"));
    dashboard->infoButton()->click();
    EXPECT_TRUE(view->showsInactiveMemoryHelp());
    ASSERT_NE(dashboard->helpPopover(), nullptr);
    EXPECT_EQ(dashboard->helpPopover()->width(), 260);
    services.monitor.metrics().set(busyLaptop());
    EXPECT_TRUE(view->showsInactiveMemoryHelp());
    EXPECT_NE(dashboard->helpPopover(), nullptr);
    dashboard->infoButton()->click();
    EXPECT_FALSE(view->showsInactiveMemoryHelp());
    // Deferred deletions wait for control to return to an event loop, and none runs here, so they
    // are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dashboard->helpPopover(), nullptr);

    // Closed from outside (a click elsewhere): the page hears it.
    dashboard->infoButton()->click();
    ASSERT_NE(dashboard->helpPopover(), nullptr);
    dashboard->helpPopover()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view->showsInactiveMemoryHelp());
}

TEST_F(ZodizPerformanceViewTest, PressingTheInfoButtonAgainClosesTheExplanation) {
    auto* view = page(600);
    host.show();
    QApplication::processEvents();
    auto* dashboard = view->dashboard();
    auto* button = dashboard->infoButton();
    button->click();
    ASSERT_NE(dashboard->helpPopover(), nullptr);
    QWidget* popover = dashboard->helpPopover();
    QApplication::processEvents();
    ASSERT_NE(popover->windowHandle(), nullptr);

    // The popup holds the grab, so the press arrives at its window, outside
    // it; the release then goes to the window under the pointer.
    const QPoint global = button->mapToGlobal(button->rect().center());
    // Sent to the popover's window and not to the button, since click() would skip the popup's
    // handling of a press outside it. The position, relative to the popover, lies over the button.
    QTest::mousePress(popover->windowHandle(), Qt::LeftButton, {}, popover->mapFromGlobal(global));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, {}, host.mapFromGlobal(global));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Had the press closed the popover and the release then counted as a click on the button, it
    // would have been opened again and both checks would fail.
    EXPECT_FALSE(view->showsInactiveMemoryHelp());
    EXPECT_EQ(dashboard->helpPopover(), nullptr);
}

} // namespace
