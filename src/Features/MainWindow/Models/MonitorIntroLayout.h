#pragma once

#include "Features/MainWindow/Models/HubIntroFrame.h"

// The pieces of the monitor module's intro film and where they stand on the
// stage at each tick of each step (0, 1, any other value the third). Pure.
namespace MonitorIntroLayout {
HubIntroFrame frame(int step, int tick, const HubIntroContext& context);
} // namespace MonitorIntroLayout
