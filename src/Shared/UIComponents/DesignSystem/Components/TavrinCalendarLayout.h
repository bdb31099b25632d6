#pragma once

#include "Platform/Geometry.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// Where the month calendar puts its pieces and how a day cell looks, apart
// from painting. From top to bottom: the header (title, then the previous-
// and next-month buttons at the trailing end), the weekday letters, the
// grid of day cells. Lengths in points, view coordinates (origin top left).
namespace TavrinCalendarLayout {

inline constexpr double kWidth = 226;
// Between the header, the weekday row and the grid.
inline constexpr double kSectionSpacing = 8;
inline constexpr double kHeaderSpacing = 4;
inline constexpr double kMonthButtonSize = 24;
inline constexpr double kCellSize = 30;
inline constexpr double kCellSpacing = 2;
inline constexpr double kRingWidth = 1;
inline constexpr std::size_t kColumns = 7;

inline constexpr TavrinTextStyle kTitleStyle = TavrinTextStyle::bodyStrong;
inline constexpr TavrinTextStyle kWeekdayStyle = TavrinTextStyle::label;

struct Geometry final {
    platform::Rect title;
    platform::Rect previousButton;
    platform::Rect nextButton;
    std::array<platform::Rect, kColumns> weekdays{};
    std::vector<platform::Rect> cells;
    double height = 0;
};

// The pieces for a grid of `cellCount` cells, with the title and the weekday
// letters one line of their fonts high. The grid is as tall as its rows, so
// the calendar grows and shrinks with the month.
Geometry layout(std::size_t cellCount, double titleLineHeight, double weekdayLineHeight);

// What a day cell draws: the number's colour and style, and a filled disc
// and an inner ring where the state has them.
struct DayLook final {
    TavrinRGB number;
    std::optional<TavrinRGB> disc;
    std::optional<TavrinRGB> ring;
    TavrinTextStyle style;

    friend bool operator==(const DayLook&, const DayLook&) = default;
};

DayLook dayLook(TavrinCalendarModel::DayState state, const TavrinTheme& theme);
TavrinRGB titleColor(const TavrinTheme& theme);
TavrinRGB weekdayColor(const TavrinTheme& theme);

} // namespace TavrinCalendarLayout
