#pragma once

#include "Platform/Locale.h"

#include <cstdint>
#include <optional>
#include <string>

struct SystemMetricsData;

// The texts and readings the hub's home page and its header show. Pure
// apart from the localization tables.
namespace HubHomeText {

// A free-space reading in decimal gigabytes as a byte count: a reading that
// is not finite is no reading at all, and the count is kept within 0 and the
// largest 64-bit count, so that an absurd file system report cannot overflow.
std::optional<std::int64_t> freeBytes(std::optional<double> gigabytes);

// The home page's free space: the last sample's, when the monitor module is
// on and a sample with a disk total arrived; otherwise none.
std::optional<double> freeDiskGB(bool monitorActive, const SystemMetricsData& metrics);

// The hour (0...23) of a Clock time (seconds since 2001-01-01 UTC) in the
// named IANA zone, or the system's zone without one; none when it cannot be
// worked out.
std::optional<int> hour(double date, const std::optional<std::string>& timeZone = std::nullopt);

// Morning from 5 to 11, afternoon from 12 to 18, evening otherwise.
std::string greetingKey(int hour);
std::string greeting(int hour);

// How many modules are on, then the free space when known.
std::string statusLine(int activeCount, std::optional<double> freeDiskGB, const platform::Locale& locale);

// The free space as the disk suggestion shows it.
std::string freeSpace(std::int64_t bytes, const platform::Locale& locale);

} // namespace HubHomeText
