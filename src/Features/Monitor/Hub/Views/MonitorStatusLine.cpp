#include "Features/Monitor/Hub/Views/MonitorStatusLine.h"

#include "Features/Monitor/Hub/MonitorHubTileRules.h"
#include "Features/Monitor/Services/SystemMonitorService.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

MonitorStatusLine::MonitorStatusLine(SystemMonitorService& monitor, QWidget* parent)
    : PlainTextBlock({}, TavrinTextStyle::callout, TavrinTheme().textSecondary(), parent), monitor_(monitor),
      viewing_(&monitor, false) {
    setObjectName(QStringLiteral("monitorStatusLine"));
    setLineLimit(1);
    subscriptions_.add(monitor_.metrics().subscribeChanges([this](const SystemMetricsData&) { refresh(); }));
    refresh();
}

MonitorStatusLine::~MonitorStatusLine() = default;

void MonitorStatusLine::refresh() {
    setText(QString::fromStdString(
        MonitorHubTileRules::statusLine(monitor_.metrics().get(), monitor_.isMonitoring())));
    setAccessibleName(text());
}

void MonitorStatusLine::showEvent(QShowEvent* event) {
    PlainTextBlock::showEvent(event);
    viewing_.begin();
    refresh();
}

void MonitorStatusLine::hideEvent(QHideEvent* event) {
    PlainTextBlock::hideEvent(event);
    viewing_.end();
}
