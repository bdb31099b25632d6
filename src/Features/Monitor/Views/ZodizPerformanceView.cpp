/*
 * Builds the page once in the constructor and then keeps it current through two subscriptions: a
 * metrics change goes straight to the dashboard, and a theme change recolours the live dot. The
 * child widgets are made before the callbacks that use them are registered. Show and hide events
 * drive the viewer registration, so a page that is built but not yet shown has not begun viewing.
 */
#include "Features/Monitor/Views/ZodizPerformanceView.h"

#include "Core/Localization/Loc.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Features/Monitor/Views/SensorsDashboardView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kHeaderHeight = 20;
constexpr int kLiveDot = 6;

} // namespace

ZodizPerformanceView::ZodizPerformanceView(SystemMonitorService& monitorService, double availableWidth,
                                           QWidget* parent)
    : QWidget(parent), monitorService_(monitorService), viewing_(&monitorService, false) {
    setObjectName(QStringLiteral("zodizPerformancePage"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QWidget;
    header->setFixedHeight(kHeaderHeight);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    caption_ = new TavrinEyebrow(QString::fromStdString(loc("perf.subtab.sensors")));
    caption_->setLineLimit(1);
    row->addWidget(caption_, 0, Qt::AlignVCenter);
    row->addSpacing(4);
    // The stretch takes the spare width, which holds the fixed-size live mark at the right edge.
    row->addStretch(1);
    auto* indicator = new QWidget;
    auto* indicatorRow = new QHBoxLayout(indicator);
    indicatorRow->setContentsMargins(0, 0, 0, 0);
    indicatorRow->setSpacing(6);
    liveDot_ = new QWidget;
    liveDot_->setObjectName(QStringLiteral("zodizPerformanceLiveDot"));
    liveDot_->setFixedSize(kLiveDot, kLiveDot);
    liveDot_->setAttribute(Qt::WA_StyledBackground);
    live_ = new TavrinEyebrow(QString::fromStdString(loc("perf.sensors.live")));
    live_->setLineLimit(1);
    indicatorRow->addWidget(liveDot_, 0, Qt::AlignVCenter);
    indicatorRow->addWidget(live_, 0, Qt::AlignVCenter);
    indicator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(indicator, 0, Qt::AlignVCenter);
    column->addWidget(header);

    // The current snapshot goes in at once, so the dashboard has values before the first change
    // arrives. It reads and writes the help flag through the two callbacks, because the flag lives
    // in this page.
    dashboard_ = new SensorsDashboardView(monitorService_.metrics().get(), availableWidth,
                                          {[this] { return showInactiveMemoryHelp_; },
                                           [this](bool shown) { showInactiveMemoryHelp_ = shown; }});
    column->addWidget(dashboard_, 1, Qt::AlignTop);

    // The set is the last member declared, so it is destroyed before the other members and while
    // the dashboard, a child widget, still exists.
    subscriptions_.add(monitorService_.metrics().subscribeChanges(
        [this](const SystemMetricsData& metrics) { dashboard_->setMetrics(metrics); }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    }));
    applyTheme();
}

ZodizPerformanceView::~ZodizPerformanceView() = default;

void ZodizPerformanceView::applyTheme() {
    const QColor success = toQColor(ViewEnvironment::theme(this).brandColors.success);
    // The 3px radius is half of kLiveDot, which makes the square a circle; change both together.
    // The alpha is written with a decimal point in any locale, e.g. 0.5 as "0.500".
    liveDot_->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, %4); border-radius: 3px;")
                                .arg(success.red())
                                .arg(success.green())
                                .arg(success.blue())
                                .arg(QString::number(success.alphaF(), 'f', 3)));
}

void ZodizPerformanceView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    viewing_.begin();
}

void ZodizPerformanceView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    viewing_.end();
}
