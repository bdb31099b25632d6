#pragma once

#include "Features/Focus/Pomodoro/Models/FocusDayRecord.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

// The focus activity heatmap: one square per day record, in week rows that
// start on the calendar's first weekday under a row of weekday labels,
// filled by how near the day came to its own goal, today's square
// outlined, with a tooltip per day and a legend. Draws exactly the records
// it is given. Main thread only.
class FocusActivityCard final : public QWidget {
    Q_OBJECT

public:
    FocusActivityCard(std::vector<FocusDayRecord> records, double cell, double spacing,
                      QWidget* parent = nullptr);
    ~FocusActivityCard() override;

    void setRecords(std::vector<FocusDayRecord> records);
    const std::vector<FocusDayRecord>& records() const { return records_; }
    // The calendar whose first weekday starts the rows; without one, the
    // user's own, asked afresh on every redraw.
    void setCalendar(std::optional<TavrinCalendarModel::Calendar> calendar);

    // The grid of labels and squares, at its ideal size.
    QWidget* grid() const;
    QSize gridSize() const;
    QStringList weekdayLabels() const;
    int leadingBlanks() const;
    // In the grid's coordinates, one per record.
    QRect squareRect(std::size_t index) const;
    QColor squareColor(std::size_t index) const;
    // The outlined square: the last record's.
    std::optional<std::size_t> todayIndex() const;
    QString squareHelp(std::size_t index) const;
    std::vector<QColor> legendColors() const;

private:
    class Grid;
    class Legend;

    void apply();

    std::vector<FocusDayRecord> records_;
    std::optional<TavrinCalendarModel::Calendar> calendar_;
    Grid* grid_ = nullptr;
    Legend* legend_ = nullptr;
    platform::Subscription environment_;
};
