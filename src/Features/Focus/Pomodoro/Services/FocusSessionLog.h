#pragma once

#include "Core/Architecture/JSONFileStore.h"
#include "Features/Focus/Pomodoro/Models/FocusSessionRecord.h"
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

// One entry per completed work block, kept as one compact JSON array in
// "focus_sessions.json" in the order the entries were added. Each new entry
// drops those that ended more than 365 days before it (its own end, not the
// clock, is what counts).
//
// Main thread only. The file is read at creation and rewritten whole,
// synchronously, with every entry; a damaged file is set aside by the store
// and the log starts empty.
class FocusSessionLog final {
public:
    static constexpr int retentionDays = 365;
    static constexpr const char* kFileName = "focus_sessions.json";

    struct Dependencies {
        platform::Background& background;
        platform::RunLoop& runLoop;
        const platform::Clock& clock;
    };

    FocusSessionLog(std::filesystem::path fileURL, TavrinCalendarModel::Calendar calendar,
                    Dependencies dependencies);

    FocusSessionLog(const FocusSessionLog&) = delete;
    FocusSessionLog& operator=(const FocusSessionLog&) = delete;

    const std::filesystem::path& fileURL() const { return fileURL_; }
    const std::vector<FocusSessionRecord>& records() const { return records_; }

    // Appends an entry with a fresh id, the trimmed title and the minutes
    // (negative ones as 0), prunes relative to `endedAt`, writes and returns it.
    FocusSessionRecord record(const std::optional<std::string>& taskID, const std::string& title,
                              std::int64_t minutes, double endedAt);
    TaskFocusSummary summary(const std::string& forTask) const;
    // One summary per task id met in the log; entries without a task count nowhere.
    std::map<std::string, TaskFocusSummary> summariesByTask() const;
    // Entries with from <= endedAt < to, in stored order.
    std::vector<FocusSessionRecord> sessions(double from, double to) const;

    // Days from now on are those of `calendar`'s zone (the machine's zone changed).
    void setCalendar(TavrinCalendarModel::Calendar calendar) { calendar_ = std::move(calendar); }

private:
    std::filesystem::path fileURL_;
    TavrinCalendarModel::Calendar calendar_;
    JSONFileStore<std::vector<FocusSessionRecord>> store_;
    std::vector<FocusSessionRecord> records_;
};
