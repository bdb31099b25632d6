#pragma once

#include "Core/Architecture/JSONFileStore.h"
#include "Features/Focus/Pomodoro/Models/FocusDayRecord.h"
#include "Platform/Background.h"
#include "Platform/Clock.h"
#include "Platform/RunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One record per calendar day of completed focus blocks, kept as one compact
// JSON array in "focus_history.json" (oldest day first). A day is forgotten
// once a block is recorded 365 or more days after it; reading never prunes.
// Dates are Clock times; days are those of the given calendar's zone.
//
// Main thread only. The file is read at creation and rewritten whole,
// synchronously, with every change; a damaged file is set aside by the store
// and the history starts empty.
class FocusHistoryStore final {
public:
    static constexpr int retentionDays = 365;
    static constexpr const char* kFileName = "focus_history.json";

    struct Dependencies {
        platform::Background& background;
        platform::RunLoop& runLoop;
        const platform::Clock& clock;
    };

    FocusHistoryStore(std::filesystem::path fileURL, TavrinCalendarModel::Calendar calendar,
                      Dependencies dependencies);

    FocusHistoryStore(const FocusHistoryStore&) = delete;
    FocusHistoryStore& operator=(const FocusHistoryStore&) = delete;

    const std::filesystem::path& fileURL() const { return fileURL_; }

    // "yyyy-MM-dd" in the store's calendar, zero-padded, so keys sort as days.
    std::string dayKey(double date) const;
    std::optional<FocusDayRecord> record(double on) const;
    // One record per day for the `days` days ending with `endingOn`'s day,
    // oldest first; days without a record come as zero records with
    // `currentGoal`. Empty for fewer than one day.
    std::vector<FocusDayRecord> recentRecords(int days, double endingOn, std::int64_t currentGoal) const;
    // Consecutive days that met their goal, ending at `asOf`'s day. An unmet
    // or missing today does not break the count of the days before it.
    int currentStreak(double asOf) const;
    // Adds one block (negative minutes count as 0) to `on`'s day, sets the
    // day's goal, prunes, writes and returns the updated record.
    FocusDayRecord recordCompletedSession(std::int64_t focusMinutes, std::int64_t dailyGoal, double on);
    // Changes the goal of `on`'s day when that day has a record and its goal
    // differs; writes only then.
    void updateGoal(std::int64_t goal, double on);

    // Days from now on are those of `calendar`'s zone (the machine's zone changed).
    void setCalendar(TavrinCalendarModel::Calendar calendar) { calendar_ = std::move(calendar); }

private:
    void load();
    void pruneOldRecords(double relativeTo);
    void write();

    std::filesystem::path fileURL_;
    TavrinCalendarModel::Calendar calendar_;
    std::map<std::string, FocusDayRecord> recordsByDay_;
    JSONFileStore<std::vector<FocusDayRecord>> store_;
};
