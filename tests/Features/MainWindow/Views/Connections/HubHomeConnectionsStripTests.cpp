/*
 * Shows the home page's strip of connection pills at several widths and checks which pills appear,
 * what they say and when they carry a dot. The stage adds a context, a monitor and a counter to
 * the connections stage; switches reach the strip through the registry, the load through the
 * monitor's metrics and the focus state through the context. The tests keep two kinds of change
 * apart: switches and width decide which pills are shown, while load and focus only move dots on
 * pills that stay. The strip belongs to the host widget, so the stage's pointer to it is good only
 * while that host lives.
 */
#include "Features/MainWindow/Views/Connections/HubHomeConnectionsStrip.h"

#include "Core/Modules/TavrinContext.h"
#include "Features/MainWindow/Views/Connections/HubConnectionsViewTestSupport.h"
#include "Features/Monitor/ViewModels/MonitorPageServices.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Support/ViewRendering.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin::testing;
using C = TavrinConnectionID;
using M = TavrinModuleID;

namespace {

// Supplies what the strip needs beyond the connections stage. A test must keep the host from
// `show` in a local declared after the stage, so that the strip goes before the objects it refers
// to.
struct StripStage : ConnectionsStage {
    using ConnectionsStage::ConnectionsStage;

    // The callback captures this stage by address, so the stage must stay where it is and outlive
    // the strip. The theme is the host's default, dark; a test that needs another one builds the
    // strip itself.
    std::unique_ptr<QWidget> show(int width) {
        strip = new HubHomeConnectionsStrip(hub.registry, context, monitor.monitor, [this] { ++opened; });
        return host(strip, {width, 80});
    }

    // Starts from the current metrics and changes the processor load alone, so the other readings
    // stay as they were and a moved dot can be put down to the load.
    void sample(double cpu) {
        SystemMetricsData data = monitor.monitor.metrics().get();
        data.cpuUsagePercentage = cpu;
        monitor.monitor.metrics().set(data);
        QApplication::processEvents();
    }

    TavrinContext context;
    MonitorPageServices monitor;
    // Null until `show` or a test sets it; owned by the host through its Qt parent and never
    // deleted here.
    HubHomeConnectionsStrip* strip = nullptr;
    int opened = 0;
};

void save(QWidget& host, const QString& name) {
    EXPECT_FALSE(
        saveViewImage(renderWidget(host), QStringLiteral("HubHomeConnectionsStrip"), name).isEmpty());
}

} // namespace

TEST(HubHomeConnectionsStrip, ShowsTheConnectionsSwitchedOn) {
    StripStage stage({M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus}, HubRegistry::all());
    auto host = stage.show(1400);

    EXPECT_EQ(stage.strip->countText(), QStringLiteral("4 switched on"));
    // Four of the six are on by default. Break music and the disk suggestion are off and get no
    // pill, though all their modules are present.
    EXPECT_EQ(stage.strip->shownPills(),
              (std::vector<C>{C::resourceAlert, C::cleanupSummary, C::focusQuiet, C::celebration}));
    // No value, rather than zero, stands for having no more pill.
    EXPECT_EQ(stage.strip->moreCount(), std::nullopt);
    EXPECT_EQ(stage.strip->pillText(C::resourceAlert), QStringLiteral("Performance → Notch · load alerts"));
    save(*host, QStringLiteral("default-dark"));

    QTest::mouseClick(stage.strip->allButton(), Qt::LeftButton, {},
                      stage.strip->allButton()->rect().center());
    EXPECT_EQ(stage.opened, 1);
}

TEST(HubHomeConnectionsStrip, WithNothingOnItStillOffersAllConnections) {
    StripStage stage({M::zodiz, M::monitor, M::focus});
    // All are switched off before the strip is made, so this covers its first build with an empty
    // list; the switch further down covers the change from none to one.
    for (const auto connection : TavrinConnectionIDs::allCases) {
        stage.hub.registry.setConnection(connection, false);
    }
    auto host = stage.show(900);
    EXPECT_EQ(stage.strip->countText(), QStringLiteral("None switched on"));
    EXPECT_TRUE(stage.strip->shownPills().empty());
    EXPECT_EQ(stage.strip->moreCount(), std::nullopt);
    // The button must stay when there are no pills, as it is the way from the strip to the
    // connections.
    EXPECT_FALSE(stage.strip->allButton()->isHidden());

    stage.hub.registry.setConnection(C::breakMusic, true);
    EXPECT_EQ(stage.strip->countText(), QStringLiteral("1 switched on"));
    EXPECT_EQ(stage.strip->pillText(C::breakMusic), QStringLiteral("Focus → Music · break pause"));
    save(*host, QStringLiteral("one-dark"));
}

TEST(HubHomeConnectionsStrip, DotsFollowTheLoadAndFocusWithoutRebuilding) {
    StripStage stage;
    auto host = stage.show(1400);
    // Taken after the first layout, so the pills built on showing are not counted against the
    // samples.
    const int rebuilds = stage.strip->pillRebuilds();
    QWidget* alertPill = stage.strip->pill(C::resourceAlert);

    struct Step {
        double cpu;
        bool focus;
        bool alertDot;
        bool quietDot;
    };
    // The alert's dot starts at a load of exactly 90: 90.0 shows it and 89.9 does not. The later
    // steps set load and focus in different pairings, so a dot that followed the wrong source
    // would fail.
    const Step steps[] = {{90.0, false, true, false},
                          {89.9, false, false, false},
                          {10, true, false, true},
                          {95, true, true, true},
                          {95, false, true, false}};
    for (const auto& step : steps) {
        stage.sample(step.cpu);
        stage.context.isFocusSessionRunning.set(step.focus);
        EXPECT_EQ(stage.strip->pillShowsDot(C::resourceAlert), step.alertDot) << step.cpu;
        EXPECT_EQ(stage.strip->pillShowsDot(C::focusQuiet), step.quietDot) << step.focus;
        EXPECT_FALSE(stage.strip->pillShowsDot(C::celebration));
    }
    EXPECT_EQ(stage.strip->pillRebuilds(), rebuilds) << "a sample only moves a dot";
    // The same widget as before the samples, so a pointer to a pill stays good while only load or
    // focus changes.
    EXPECT_EQ(stage.strip->pill(C::resourceAlert), alertPill);
    // The last step left the load at 95, so the alert is acting. Its name says so too, as the dot
    // alone tells a screen reader nothing.
    EXPECT_TRUE(alertPill->accessibleName().endsWith(QStringLiteral("Acting now")));
}

TEST(HubHomeConnectionsStrip, PillsThatDoNotFitAreSummedUp) {
    StripStage stage({M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus}, HubRegistry::all());
    // These two are off by default; with the four that are on they make up all six.
    stage.hub.registry.setConnection(C::diskLowSuggestion, true);
    stage.hub.registry.setConnection(C::breakMusic, true);
    auto host = stage.show(1400);
    EXPECT_EQ(stage.strip->countText(), QStringLiteral("6 switched on"));
    const auto wide = stage.strip->shownPills();

    for (const int width : {1400, 900, 700}) {
        // The host has no layout, so resizing it alone would leave the strip at its old width.
        // Both are set, then the events are run to let the pills be fitted again.
        stage.strip->setFixedWidth(width);
        host->resize(width, 80);
        QApplication::processEvents();
        const auto shown = stage.strip->shownPills();
        // The pills shown must be the first ones of the catalog with no gaps: if four fit, they
        // are the first four and the more pill reads "+2 more".
        const std::vector<C> prefix(TavrinConnectionIDs::allCases.begin(),
                                    TavrinConnectionIDs::allCases.begin() + static_cast<long>(shown.size()));
        EXPECT_EQ(shown, prefix) << "in catalog order, " << width;
        if (shown.size() < 6) {
            EXPECT_EQ(stage.strip->moreCount(), static_cast<int>(6 - shown.size())) << width;
            EXPECT_EQ(stage.strip->moreText(), QStringLiteral("+%1 more").arg(6 - shown.size()));
            // What shows fits the area.
            const QWidget* more = stage.strip->morePill();
            EXPECT_LE(more->geometry().right(), stage.strip->pillArea()->width()) << width;
        }
        save(*host, QStringLiteral("six-%1-dark").arg(width));
    }
    // The loop ends at 700, so this compares the narrowest width with 1400 and proves that some
    // pills were really left out.
    EXPECT_LT(stage.strip->shownPills().size(), wide.size());

    // Not even one pill beside the more pill: the more pill alone, for all six.
    stage.strip->setFixedWidth(420);
    host->resize(420, 80);
    QApplication::processEvents();
    EXPECT_TRUE(stage.strip->shownPills().empty());
    EXPECT_EQ(stage.strip->moreCount(), 6);
}

TEST(HubHomeConnectionsStrip, IncreasedContrastStrengthensTheMorePillsBorder) {
    // Each call has its own stage and host, so the two colours differ by the contrast setting
    // alone. The colour is returned by value, after which the widgets may go.
    auto borderAt = [](bool contrast) {
        StripStage stage;
        TavrinTheme theme = TavrinTheme::dark();
        theme.increaseContrast = contrast;
        // Built by hand because `show` takes no theme. The callback is left empty, as nothing here
        // presses the button.
        stage.strip =
            new HubHomeConnectionsStrip(stage.hub.registry, stage.context, stage.monitor.monitor, {});
        auto host = stage.host(stage.strip, {700, 80}, theme);
        const QWidget* more = stage.strip->morePill();
        // A hidden pill would make the sampled pixel meaningless, so at 700 wide there must be
        // connections that do not fit.
        EXPECT_FALSE(more->isHidden());
        const QImage image = renderWidget(*host);
        // The middle of the pill's top edge, where only the border is drawn.
        const QPoint top = more->mapTo(host.get(), QPoint(more->width() / 2, 0));
        return colorAt(image, top);
    };
    const QColor normal = borderAt(false);
    const QColor strong = borderAt(true);
    EXPECT_FALSE(colorsClose(normal, strong, 4))
        << normal.name().toStdString() << " " << strong.name().toStdString();
}
