#include "Features/Monitor/Hub/Views/MonitorSidebarValue.h"

#include "Features/Monitor/Hub/MonitorHubTileRules.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"

#include <QHBoxLayout>

MonitorSidebarValue::MonitorSidebarValue(SystemMonitorService& monitor, QWidget* parent)
    : QWidget(parent), monitor_(monitor), viewing_(&monitor, false) {
    setObjectName(QStringLiteral("monitorSidebarValue"));
    setAttribute(Qt::WA_TranslucentBackground);
    value_ = new TavrinSidebarValue({}, false, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(value_);
    subscriptions_.add(monitor_.metrics().subscribeChanges([this](const SystemMetricsData&) { refresh(); }));
    refresh();
}

MonitorSidebarValue::~MonitorSidebarValue() = default;

void MonitorSidebarValue::refresh() {
    const SystemMetricsData& metrics = monitor_.metrics().get();
    const auto shown = MonitorHubTileRules::sidebarText(metrics, monitor_.isMonitoring());
    value_->setVisible(shown.has_value());
    if (shown) {
        value_->setText(QString::fromStdString(*shown));
        value_->setLive(MonitorHubTileRules::alert(metrics).has_value());
    }
}

void MonitorSidebarValue::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    viewing_.begin();
    // Sampling may have just started: the value follows at once.
    refresh();
}

void MonitorSidebarValue::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    viewing_.end();
}
