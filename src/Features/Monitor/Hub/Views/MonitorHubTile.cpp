/*
 * Builds the card and its widgets once, in the constructor, and from then on changes them in place
 * through refresh(). The follower calls it for new metrics and when the tile is seen again; the
 * tile's own subscriptions call it for a new processor trace and a changed theme. None of these
 * passes its payload on: refresh() reads the current metrics, trace and theme itself, so calls may
 * repeat or come in any order. MonitorHubTileRules decides the texts, the alert and whether there
 * is data, and the code here only applies the answers.
 */
#include "Features/Monitor/Hub/Views/MonitorHubTile.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSparkline.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr TavrinTextStyle kFigureStyle{30.5, TavrinFontWeight::semibold, TavrinFontDesign::standard, true};
constexpr int kSparklineHeight = 54;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

} // namespace

// The follower gets its callback before any widget exists, while card_ and the other pointers are
// still null. That works because the follower's constructor does not run the callback itself; the
// first draw is the explicit refresh() at the end.
MonitorHubTile::MonitorHubTile(SystemMonitorService& monitor, TavrinHubTileContext hub, QWidget* parent)
    : QWidget(parent), monitor_(monitor), hub_(std::move(hub)),
      follower_(monitor, this, [this] { refresh(); }) {
    setObjectName(QStringLiteral("monitorHubTile"));
    setAttribute(Qt::WA_TranslucentBackground);

    // Made without a parent, like the widgets below: adding them to a layout makes them children
    // of the widget that layout belongs to, and the body is handed to the card.
    body_ = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    waiting_ = new PlainTextBlock(text(loc("hub.monitor.measuring")), TavrinTextStyle::callout, {});
    waiting_->setObjectName(QStringLiteral("monitorHubTileWaiting"));
    bodyLayout->addWidget(waiting_, 0, Qt::AlignTop);
    readings_ = makeReadings();
    bodyLayout->addWidget(readings_, 1);

    const auto manifest = TavrinModuleManifest::manifest(TavrinModuleID::monitor);
    const QString title = text(loc("module.monitor"));
    TavrinModuleCard::Options options;
    options.openLabel = text(loc("hub.home.openModule", loc("module.monitor")));
    // The hub may supply no open action, and calling an empty std::function would throw.
    options.onOpen = [this] {
        if (hub_.open) {
            hub_.open();
        }
    };
    card_ = new TavrinModuleCard(text(manifest.symbol), title, options, body_, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card_);

    // The follower watches the metrics alone. The trace is published separately, so without this
    // subscription the sparkline would wait for the next change of metrics.
    subscriptions_.add(monitor_.cpuTrace().subscribeChanges([this](const MonitorTrace&) { refresh(); }));
    // Colours are copied into the widgets by refresh(), so a new theme has to run it again. Other
    // environment changes are ignored.
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            refresh();
        }
    }));
    // Has to come last, since refresh() uses the card and the widgets of both body states without
    // null checks.
    refresh();
}

MonitorHubTile::~MonitorHubTile() = default;

QSize MonitorHubTile::sizeHint() const {
    return {300, 260};
}

// Builds the part of the body shown once there is data, and fills the member pointers that
// refresh() later writes through. Figures and colours stay unset here, because refresh() supplies
// them before the readings are first revealed.
QWidget* MonitorHubTile::makeReadings() {
    auto* readings = new QWidget;
    auto* column = new QVBoxLayout(readings);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* headline = new QWidget;
    headline->setObjectName(QStringLiteral("monitorHubTileHeadline"));
    auto* headlineRow = new QHBoxLayout(headline);
    headlineRow->setContentsMargins(0, 0, 0, 0);
    headlineRow->setSpacing(6);
    cpuFigure_ = new PlainTextBlock({}, kFigureStyle, {});
    cpuFigure_->setLineLimit(1);
    recent_ = new PlainTextBlock(text(loc("hub.monitor.recent")), TavrinTextStyle::callout, {});
    recent_->setLineLimit(1);
    headlineRow->addWidget(cpuFigure_, 0, Qt::AlignBottom);
    headlineRow->addWidget(recent_, 1, Qt::AlignBottom);
    column->addWidget(headline);

    auto* chart = new QWidget;
    chart->setFixedHeight(kSparklineHeight);
    // The chart and its cover share cell 0,0 of the grid. The overlay is added second, so it is
    // stacked above the sparkline and can be shown or hidden without moving anything.
    auto* stack = new QGridLayout(chart);
    stack->setContentsMargins(0, 0, 0, 0);
    sparkline_ = new TavrinSparkline({}, 100, text(loc("monitor.page.history.cpu")));
    stack->addWidget(sparkline_, 0, 0);
    overlay_ = new QWidget;
    overlay_->setObjectName(QStringLiteral("monitorHubTileSparklineOverlay"));
    auto* overlayStack = new QGridLayout(overlay_);
    overlayStack->setContentsMargins(0, 0, 0, 0);
    overlayLine_ = new QWidget;
    overlayLine_->setFixedHeight(1);
    overlayLine_->setAutoFillBackground(true);
    overlayText_ = new PlainTextBlock(text(loc("hub.monitor.measuring")), TavrinTextStyle::callout, {});
    overlayText_->setAlignment(Qt::AlignHCenter);
    overlayStack->addWidget(overlayLine_, 0, 0, Qt::AlignBottom);
    overlayStack->addWidget(overlayText_, 0, 0, Qt::AlignCenter);
    stack->addWidget(overlay_, 0, 0);
    column->addWidget(chart);

    column->addStretch(1);
    column->addWidget(makeMeter(text(loc("hub.monitor.memory")), memoryBar_, memoryDetail_));
    column->addWidget(makeMeter(text(loc("perf.disk")), diskBar_, diskDetail_));
    return readings;
}

// Makes one titled row with a bar beneath it. The bar and the detail text come back through
// references to the caller's pointers, so the same code serves memory and disk. The title is not
// returned; refresh() finds it by its object name, so the name here and the one searched for there
// must stay the same.
QWidget* MonitorHubTile::makeMeter(const QString& title, TavrinProgressBar*& bar, PlainTextBlock*& detail) {
    auto* meter = new QWidget;
    auto* column = new QVBoxLayout(meter);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* titleText = new PlainTextBlock(title, TavrinTextStyle::callout, {});
    titleText->setLineLimit(1);
    titleText->setObjectName(QStringLiteral("monitorHubTileMeterTitle"));
    detail = new PlainTextBlock({}, TavrinTextStyle::callout, {});
    detail->setLineLimit(1);
    row->addWidget(titleText);
    row->addStretch(1);
    row->addWidget(detail);
    column->addLayout(row);
    bar = new TavrinProgressBar(0, 4, false);
    column->addWidget(bar);
    meter->setAccessibleName(title);
    return meter;
}

// Redraws the whole tile from the service's current values. Status and live state are set even
// while there is no data; the rest of the readings follow only once there is some.
void MonitorHubTile::refresh() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const SystemMetricsData& metrics = monitor_.metrics().get();
    const auto alert = MonitorHubTileRules::alert(metrics);
    card_->setStatus(text(MonitorHubTileRules::status(metrics)));
    card_->setLive(alert.has_value());

    // Exactly one of the waiting text and the readings is left visible. The hidden one takes no
    // room in the body's layout.
    const bool hasData = MonitorHubTileRules::hasData(metrics);
    waiting_->setVisible(!hasData);
    readings_->setVisible(hasData);
    waiting_->setColor(theme.textTertiary());
    // The hidden readings keep their former texts and colours, which does not show: the refresh
    // that reveals them goes on to set them again.
    if (!hasData) {
        return;
    }
    const QString cpu = text(MonitorHubTileRules::cpuText(metrics));
    cpuFigure_->setText(cpu);
    // The alert is optional, and an empty one compares unequal to Alert::cpu, so the figure is
    // accented for a processor alert but not for another alert or none.
    cpuFigure_->setColor(alert == Alert::cpu ? theme.accentText() : theme.textPrimary());
    recent_->setColor(theme.textSecondary());
    // The layout made the headline widget the figure's parent. Naming that widget lets assistive
    // tools read the figure and its caption as one phrase.
    cpuFigure_->parentWidget()->setAccessibleName(cpu + QLatin1Char(' ') + recent_->text());

    auto values = monitor_.cpuTrace().get().totals(MonitorHubTileRules::sparklineSeconds);
    // Must be asked before the next line moves the values into the sparkline.
    const bool covered = MonitorHubTileRules::showsSparklineOverlay(values);
    sparkline_->setValues(std::move(values), 100);
    overlay_->setVisible(covered);
    QPalette linePalette = overlayLine_->palette();
    linePalette.setColor(QPalette::Window, toQColor(theme.hairline()));
    overlayLine_->setPalette(linePalette);
    overlayText_->setColor(theme.textTertiary());

    // Covers both meters, since each title carries this object name.
    for (auto* title : readings_->findChildren<PlainTextBlock*>(QStringLiteral("monitorHubTileMeterTitle"))) {
        title->setColor(theme.textSecondary());
    }
    const QColor barColor = toQColor(theme.textSecondary());
    memoryBar_->setValue(std::clamp(MonitorHubTileRules::memoryValue(metrics), 0.0, 1.0));
    memoryBar_->setOverrideColor(barColor);
    memoryDetail_->setText(text(MonitorHubTileRules::memoryDetail(metrics)));
    memoryDetail_->setColor(theme.textPrimary());
    const double disk = MonitorHubTileRules::diskValue(metrics);
    // Anything not above 0, NaN included, gives an empty bar, and the top is capped: 0.4 stays
    // 0.4, 1.2 becomes 1 and -0.1 becomes 0.
    diskBar_->setValue(disk > 0 ? std::min(disk, 1.0) : 0.0);
    diskBar_->setOverrideColor(barColor);
    diskDetail_->setText(text(MonitorHubTileRules::diskDetail(metrics)));
    diskDetail_->setColor(theme.textPrimary());
}
