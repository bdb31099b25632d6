#pragma once

class SystemMonitorService;
class MonitorSensorsService;

// The monitor page's hold on both monitor services while it is on screen:
// made when the page appears, it registers the page as the live viewer of
// the metrics (1 s sampling and the processor trace) and as a viewer of the
// sensors; gone, it withdraws both, in the same order. One begin, one end,
// whatever removes the page. Main thread only; both services must outlive it.
class MonitorPageViewing final {
public:
    MonitorPageViewing(SystemMonitorService& monitor, MonitorSensorsService& sensors);
    ~MonitorPageViewing();
    MonitorPageViewing(const MonitorPageViewing&) = delete;
    MonitorPageViewing& operator=(const MonitorPageViewing&) = delete;

private:
    SystemMonitorService& monitor_;
    MonitorSensorsService& sensors_;
};
