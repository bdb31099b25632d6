#pragma once

#include "Features/Monitor/Hub/Views/MonitorHubFollower.h"

#include <QWidget>

class SystemMonitorService;
class TavrinSidebarValue;

// The processor percentage at the end of the monitor's sidebar row, live
// while an alert holds; nothing while the service is not sampling or has no
// data yet. Counts as one plain viewer of the service while someone can see
// it. Main thread only; the service must outlive it.
class MonitorSidebarValue final : public QWidget {
    Q_OBJECT

public:
    explicit MonitorSidebarValue(SystemMonitorService& monitor, QWidget* parent = nullptr);
    ~MonitorSidebarValue() override;

    // Hidden while there is nothing to show.
    TavrinSidebarValue* value() const { return value_; }
    bool isViewing() const { return follower_.isViewing(); }

private:
    void refresh();

    TavrinSidebarValue* value_ = nullptr;
    MonitorHubFollower follower_;
};
