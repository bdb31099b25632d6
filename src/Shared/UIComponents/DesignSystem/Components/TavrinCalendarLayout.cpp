/*
 * Works out the calendar's rectangles from top to bottom, each section starting below the one
 * above it plus kSectionSpacing, and picks the colours of days, title and weekdays from the theme.
 * The line heights passed in move the rows up or down; the columns stay put, because columnX
 * serves both the weekday letters and the cells.
 */
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarLayout.h"

#include <algorithm>

namespace TavrinCalendarLayout {

namespace {

// The weekday row and the grid share their columns, centred in the width.
constexpr double kGridWidth =
    static_cast<double>(kColumns) * kCellSize + static_cast<double>(kColumns - 1) * kCellSpacing;
// Seven cells of 30 and six gaps of 2 make 222, which leaves 2 points on each side of the 226.
constexpr double kGridX = (kWidth - kGridWidth) / 2;

double columnX(std::size_t column) {
    return kGridX + static_cast<double>(column) * (kCellSize + kCellSpacing);
}

} // namespace

Geometry layout(std::size_t cellCount, double titleLineHeight, double weekdayLineHeight) {
    Geometry g;
    const double headerHeight = std::max(titleLineHeight, kMonthButtonSize);
    const double buttonY = (headerHeight - kMonthButtonSize) / 2;
    // The header is built from the trailing edge: next button at x 202, previous at 174, and the
    // title gets the 170 points left before the gap.
    g.nextButton = {kWidth - kMonthButtonSize, buttonY, kMonthButtonSize, kMonthButtonSize};
    g.previousButton = {g.nextButton.x - kHeaderSpacing - kMonthButtonSize, buttonY, kMonthButtonSize,
                        kMonthButtonSize};
    g.title = {0, (headerHeight - titleLineHeight) / 2, std::max(g.previousButton.x - kHeaderSpacing, 0.0),
               titleLineHeight};

    const double weekdayY = headerHeight + kSectionSpacing;
    for (std::size_t column = 0; column < kColumns; ++column) {
        g.weekdays[column] = {columnX(column), weekdayY, kCellSize, weekdayLineHeight};
    }

    const double gridY = weekdayY + weekdayLineHeight + kSectionSpacing;
    g.cells.reserve(cellCount);
    for (std::size_t i = 0; i < cellCount; ++i) {
        const auto row = static_cast<double>(i / kColumns);
        g.cells.push_back(
            {columnX(i % kColumns), gridY + row * (kCellSize + kCellSpacing), kCellSize, kCellSize});
    }
    // Rounds up, so a partly filled last row still counts: 35 cells make 5 rows, 36 make 6.
    const std::size_t rows = (cellCount + kColumns - 1) / kColumns;
    // Five rows take 5 * 30 + 4 * 2 = 158. No rows must be handled apart, because the unsigned
    // rows - 1 would wrap to a huge number.
    const double gridHeight =
        rows == 0 ? 0 : static_cast<double>(rows) * kCellSize + static_cast<double>(rows - 1) * kCellSpacing;
    g.height = gridY + gridHeight;
    return g;
}

DayLook dayLook(TavrinCalendarModel::DayState state, const TavrinTheme& theme) {
    using TavrinCalendarModel::DayState;
    switch (state) {
    case DayState::selected:
        return {theme.onAccent(), theme.accent(), std::nullopt, TavrinTextStyle::bodyStrong};
    case DayState::today:
        return {theme.accentText(), std::nullopt, theme.accent(), TavrinTextStyle::bodyStrong};
    case DayState::past:
        return {theme.textTertiary(), std::nullopt, std::nullopt, TavrinTextStyle::body};
    // Shares the return after the switch, which also covers a value outside the enumerators.
    case DayState::other:
        break;
    }
    return {theme.textPrimary(), std::nullopt, std::nullopt, TavrinTextStyle::body};
}

TavrinRGB titleColor(const TavrinTheme& theme) {
    return theme.textPrimary();
}

TavrinRGB weekdayColor(const TavrinTheme& theme) {
    return theme.textTertiary();
}

} // namespace TavrinCalendarLayout
