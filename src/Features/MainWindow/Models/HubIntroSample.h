#pragma once

#include "Features/Focus/Pomodoro/Models/FocusDayRecord.h"
#include "Features/Monitor/Services/MonitorTrace.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <string>
#include <vector>

// The sample data several intro films draw: a processor load, a countdown
// text and a focus history. Pure; keeps nothing between calls.
namespace HubIntroSample {

// Days in the sample focus history, oldest first, the last one today.
inline constexpr int kHistoryDays = 35;

// Two minutes of a gently waving two-part load, one sample a second, the
// newest dated `now` (seconds since 2001-01-01 UTC): 121 samples, each part
// at least 1, each a function of its date alone.
MonitorTrace trace(double now);
// "m:ss": 204 gives "3:24". Negative counts read as 0:00.
std::string minutes(int seconds);
// The sample history of the 35 days up to the day of `now`: the first
// `revealed` days show their sessions (25 minutes each, goal 8), the rest
// none yet. A day the calendar cannot compute stands as `now`.
std::vector<FocusDayRecord> records(int revealed, double now, const TavrinCalendarModel::Calendar& calendar);

} // namespace HubIntroSample
