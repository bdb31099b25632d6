#pragma once

#include "Core/Modules/TavrinConnectionID.h"

#include <string>
#include <vector>

class ModuleRegistry;

// What the home page's connections strip shows: the connections switched
// on, their count and short texts, which of them act right now, and how
// many pills fit its width.
namespace HubHomeConnections {

// Available and switched on, in catalog order. Main thread only.
std::vector<TavrinConnectionID> on(const ModuleRegistry& registry);
// The line under the strip's title.
std::string countText(int count);
// The short description in a connection's pill.
std::string shortText(TavrinConnectionID connection);

// The processor load from which the resource alert counts as acting.
inline constexpr double actingLoad = 90.0;
// Whether a connection acts at this moment, from the monitor's last load
// and whether a focus session runs; the other four never do.
bool isActing(TavrinConnectionID connection, double cpuUsagePercentage, bool isFocusSessionRunning);

// The first arrangement that fits `available`: as many leading pills k as
// possible, from all of them down to none, each arrangement being the k
// pills then, when some are left out, the more pill for the rest, `spacing`
// apart. `pillWidths` are the pills' measured widths in order;
// `moreWidths[h]` is the more pill's width when it counts h hidden pills
// (index 0 unused). When nothing fits, none (the more pill alone).
int fittingPills(const std::vector<double>& pillWidths, const std::vector<double>& moreWidths, double spacing,
                 double available);

} // namespace HubHomeConnections
