#pragma once

#include "Features/Monitor/Hub/Views/MonitorHubFollower.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"

class SystemMonitorService;

// The monitor's one-line status in the hub's module gallery: the alert, or
// the processor and memory percentages while sampling, else the waiting text.
// Plain text in the row's own style and colour, which the gallery sets.
// Counts as one plain viewer of the service while someone can see it. Main
// thread only; the service must outlive it.
class MonitorStatusLine final : public PlainTextBlock {
    Q_OBJECT

public:
    explicit MonitorStatusLine(SystemMonitorService& monitor, QWidget* parent = nullptr);
    ~MonitorStatusLine() override;

    bool isViewing() const { return follower_.isViewing(); }

private:
    void refresh();

    MonitorHubFollower follower_;
};
