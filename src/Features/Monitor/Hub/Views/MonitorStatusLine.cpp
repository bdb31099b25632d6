/*
 * Rewrites a single line of text whenever the follower reports new metrics or a view seen again;
 * the wording comes from MonitorHubTileRules.
 */
#include "Features/Monitor/Hub/Views/MonitorStatusLine.h"

#include "Features/Monitor/Hub/MonitorHubTileRules.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

MonitorStatusLine::MonitorStatusLine(SystemMonitorService& monitor, QWidget* parent)
    : PlainTextBlock({}, TavrinTextStyle::callout, TavrinTheme().textSecondary(), parent),
      follower_(monitor, this, [this] { refresh(); }) {
    setObjectName(QStringLiteral("monitorStatusLine"));
    setLineLimit(1);
    refresh();
}

MonitorStatusLine::~MonitorStatusLine() = default;

void MonitorStatusLine::refresh() {
    setText(QString::fromStdString(
        MonitorHubTileRules::statusLine(follower_.metrics(), follower_.isMonitoring())));
    // Set on each refresh, so that assistive tools don't go on reading an earlier status.
    setAccessibleName(text());
}
