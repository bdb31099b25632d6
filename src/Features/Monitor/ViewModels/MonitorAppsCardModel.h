#pragma once

#include "Features/Monitor/Services/MonitorSensors.h"
#include "Platform/Locale.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the applications card shows for ranked usages and a measure: the
// picker's segments, each row's figure, bar and spoken label and the text of
// an empty list. The card neither sorts nor cuts: rows arrive ranked.
// Graphics ranks like the processor wherever the card branches on the
// measure. Pure functions, any thread.
namespace MonitorAppsCardModel {

// The measures the picker offers, in order.
inline constexpr std::array<MonitorFocus, 3> pickerFocuses{MonitorFocus::cpu, MonitorFocus::memory,
                                                           MonitorFocus::disk};
std::string_view segmentTitleKey(MonitorFocus focus);

// Geometry of a row.
inline constexpr double rowHeight = 36;
inline constexpr double iconSide = 22;
inline constexpr double barWidth = 130;
// The figure column's narrowest width; a wider figure widens it for every row.
inline constexpr double figureWidth = 76;
inline constexpr double columnSpacing = 12;
// What a row keeps for the name before its bar gives way, and the shortest
// bar worth drawing.
inline constexpr double minimumNameWidth = 90;
inline constexpr double minimumBarWidth = 40;
// The shortest bar: every row shows at least this stub.
inline constexpr double minimumBar = 0.03;

// The widths of a row's columns, left to right after the icon. The figure
// takes what its widest text needs (never less than figureWidth); the bar
// is 130 while the name keeps its minimum, then shrinks, then goes (0) with
// its spacing; the name takes the rest.
struct RowColumns final {
    double name = 0;
    double bar = 0;
    double figure = 0;
    friend bool operator==(const RowColumns&, const RowColumns&) = default;
};
RowColumns rowColumns(double rowWidth, double widestFigure);

// The usage's value under `focus`: percent, bytes or bytes per second.
double measure(const ProcessUsage& usage, MonitorFocus focus);
// The row's figure: a percentage, a byte size or a disk rate.
std::string figure(const ProcessUsage& usage, MonitorFocus focus, const platform::Locale& locale);
// A memory amount as text; counts past the largest signed 64-bit value show as that value.
std::string memoryText(std::uint64_t bytes, const platform::Locale& locale);
// Each row's share of the first row's measure (the list arrives ranked).
std::vector<double> shares(const std::vector<ProcessUsage>& processes, MonitorFocus focus);
// The bar's fill: the share within 3 % ... 100 %.
double barValue(double share);
bool isHighlighted(std::size_t row, bool highlightsFirst);
// The text of an empty list: disk idle once something was measured under
// the disk measure, else still measuring.
std::string_view emptyKey(bool isMeasured, MonitorFocus focus);
std::string rowAccessibilityLabel(const ProcessUsage& usage, MonitorFocus focus,
                                  const platform::Locale& locale);

} // namespace MonitorAppsCardModel
