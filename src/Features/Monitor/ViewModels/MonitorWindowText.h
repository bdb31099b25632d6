#pragma once

#include "Features/Monitor/Services/MonitorSensors.h"
#include "Features/Monitor/Services/MonitorTrace.h"

#include <string>

// The short texts of the monitor page and its intro scene, in the
// application's locale. Pure; any thread that may call `loc`.
namespace MonitorWindowText {

// A memory amount with one fraction digit and " GB"; negative or NaN count as 0.
std::string gigabytes(double value);
// The hover text of one chart sample of the trace behind `focus`.
std::string describe(const MonitorTrace::Sample& sample, MonitorFocus focus);
// The left label under the processor chart: "measuring" for an empty
// trace, "since <duration>" while the oldest sample is under 119 s old,
// "start" after that. `now` is seconds since 2001, like the samples' dates.
std::string startLabel(const MonitorTrace& trace, double now);

} // namespace MonitorWindowText
