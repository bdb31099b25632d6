/*
 * Keeps one sidebar value in step with the monitor: the follower triggers refresh(), which asks
 * the rules for a text and shows or hides the value accordingly.
 */
#include "Features/Monitor/Hub/Views/MonitorSidebarValue.h"

#include "Features/Monitor/Hub/MonitorHubTileRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"

#include <QHBoxLayout>

MonitorSidebarValue::MonitorSidebarValue(SystemMonitorService& monitor, QWidget* parent)
    : QWidget(parent), follower_(monitor, this, [this] { refresh(); }) {
    setObjectName(QStringLiteral("monitorSidebarValue"));
    setAttribute(Qt::WA_TranslucentBackground);
    value_ = new TavrinSidebarValue({}, false, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(value_);
    refresh();
}

MonitorSidebarValue::~MonitorSidebarValue() = default;

void MonitorSidebarValue::refresh() {
    const SystemMetricsData& metrics = follower_.metrics();
    const auto shown = MonitorHubTileRules::sidebarText(metrics, follower_.isMonitoring());
    value_->setVisible(shown.has_value());
    // With no text the value is merely hidden and keeps its old text and live state; both are
    // replaced when it is shown again.
    if (shown) {
        value_->setText(QString::fromStdString(*shown));
        value_->setLive(MonitorHubTileRules::alert(metrics).has_value());
    }
}
