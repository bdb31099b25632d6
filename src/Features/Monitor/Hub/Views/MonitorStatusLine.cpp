#include "Features/Monitor/Hub/Views/MonitorStatusLine.h"

#include "Features/Monitor/Hub/MonitorHubTileRules.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

MonitorStatusLine::MonitorStatusLine(SystemMonitorService& monitor, QWidget* parent)
    : PlainTextBlock({}, TavrinTextStyle::callout, TavrinTheme().textSecondary(), parent),
      follower_(monitor, [this] { refresh(); }) {
    setObjectName(QStringLiteral("monitorStatusLine"));
    setLineLimit(1);
    refresh();
}

MonitorStatusLine::~MonitorStatusLine() = default;

void MonitorStatusLine::refresh() {
    setText(QString::fromStdString(
        MonitorHubTileRules::statusLine(follower_.metrics(), follower_.isMonitoring())));
    setAccessibleName(text());
}

void MonitorStatusLine::showEvent(QShowEvent* event) {
    PlainTextBlock::showEvent(event);
    follower_.shown();
}

void MonitorStatusLine::hideEvent(QHideEvent* event) {
    PlainTextBlock::hideEvent(event);
    follower_.hidden();
}
