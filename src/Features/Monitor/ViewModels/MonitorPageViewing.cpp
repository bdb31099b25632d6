/*
 * Binds viewer registration with both services to an object's lifetime, passing the monitor
 * service the same `true` at begin and end.
 */
#include "Features/Monitor/ViewModels/MonitorPageViewing.h"

#include "Features/Monitor/Services/MonitorSensorsService.h"
#include "Features/Monitor/Services/SystemMonitorService.h"

MonitorPageViewing::MonitorPageViewing(SystemMonitorService& monitor, MonitorSensorsService& sensors)
    : monitor_(monitor), sensors_(sensors) {
    monitor_.beginViewing(true);
    sensors_.beginViewing();
}

MonitorPageViewing::~MonitorPageViewing() {
    monitor_.endViewing(true);
    sensors_.endViewing();
}
