#pragma once

class SystemMonitorService;

// One view's place among the monitor service's viewers: begin() counts it in
// once, end() counts it out once, however often either is called, and going
// away counts it out. A view calls begin() when it comes on screen and end()
// when it leaves, so the service samples exactly while something shows its
// readings. Without a service (a view built in a test with none installed)
// it does nothing. Main thread only; the service must outlive it.
class MonitorViewerRegistration final {
public:
    MonitorViewerRegistration(SystemMonitorService* service, bool live);
    ~MonitorViewerRegistration();
    MonitorViewerRegistration(const MonitorViewerRegistration&) = delete;
    MonitorViewerRegistration& operator=(const MonitorViewerRegistration&) = delete;

    void begin();
    void end();
    bool isViewing() const { return isViewing_; }

private:
    SystemMonitorService* service_;
    bool live_;
    bool isViewing_ = false;
};
