#pragma once

#include <string_view>

#include "Features/MainWindow/Models/HubIntroFrame.h"
#include "Features/Monitor/Services/MonitorSensors.h"

#include <vector>

// The pieces of the monitor module's intro film and where they stand on the
// stage at each tick of each step (0, 1, any other value the third). Pure.
//
// Step 0 shows the processor ring and chart over three gauges, step 1 the
// processor zoomed in with its legend, step 2 the notch's pressure notice
// over the busiest applications. Each window is one piece ("window": its
// stage frame, logical size and scale) followed by the pieces laid inside
// it ("ring", "chart", "gauge", "legend", "captions", "apps"); the chart
// carries the moment ("now") its sample trace ends at.
namespace MonitorIntroLayout {
// The apps piece names each sample application's icon in the desktop's
// theme under this key followed by its row.
inline constexpr std::string_view kThemedNameKey = "themedName";

HubIntroFrame frame(int step, int tick, const HubIntroContext& context);

// The processor's shares at a tick of the gauges step, in percent.
struct CPUShares final {
    double system = 0;
    double user = 0;
};
CPUShares sharesAt(int tick);

// The sample applications of the notice step, busiest first. The music
// player's name is looked up once and kept.
const std::vector<ProcessUsage>& processes();
} // namespace MonitorIntroLayout
