#pragma once

#include "Features/Monitor/Services/MonitorTrace.h"
#include "Features/Monitor/Services/SystemSampleReader.h"

#include <optional>
#include <string_view>

// Turn the kernel's text files into the monitor's readings. Pure: the bytes
// come from the reader, so every rule here is tested on recorded files.
namespace SystemSampleParsers {

// The `cpuN` lines of /proc/stat (not the summed `cpu` line); fields the
// kernel leaves out count 0, a damaged line is skipped. Absent without any
// processor line.
std::optional<ProcessorTicks> processorTicks(std::string_view procStat);

// The level of /proc/pressure/memory: critical when `full avg10` is 10 or
// more, warning when `some avg10` is, else normal. Absent when the text
// holds neither line.
std::optional<MonitorTrace::Level> pressureLevel(std::string_view psi);

// /proc/meminfo in 2^30 bytes: active, inactive, free, total as named, wired
// from Unevictable, used = MemTotal - MemAvailable. The level comes from
// `psi` when given and readable; otherwise from the share still available
// (below 5 % critical, below 10 % warning). Without MemTotal every value is
// 0 and the level absent.
MemoryReading memory(std::string_view meminfo, std::optional<std::string_view> psi);

// The program's own footprint in 2^20 bytes from /proc/self/status:
// RssAnon + VmSwap (what it alone holds, on or off disk); 0 when neither is there.
double footprintMB(std::string_view selfStatus);

} // namespace SystemSampleParsers
