#pragma once

#include <algorithm>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// One completed work block. Ids are UUID texts (upper case); `endedAt` is a
// Clock time (seconds since 2001-01-01 UTC).
struct FocusSessionRecord {
    std::string id;
    std::optional<std::string> taskID;
    std::string title;
    double endedAt = 0;
    std::int64_t minutes = 0;

    FocusSessionRecord() = default;
    // A negative `minutes` becomes 0 (a stored one is read as it is).
    FocusSessionRecord(std::string id, std::optional<std::string> taskID, std::string title, double endedAt,
                       std::int64_t minutes)
        : id(std::move(id)), taskID(std::move(taskID)), title(std::move(title)), endedAt(endedAt),
          minutes(std::max<std::int64_t>(minutes, 0)) {}

    friend bool operator==(const FocusSessionRecord&, const FocusSessionRecord&) = default;
};

// The total of one task over the log.
struct TaskFocusSummary {
    std::int64_t sessions = 0;
    std::int64_t minutes = 0;

    friend bool operator==(const TaskFocusSummary&, const TaskFocusSummary&) = default;
};

// "taskID" is left out without a task; reading takes a missing or null one as
// no task. "id", "title", "endedAt" and "minutes" are required, and an id
// that is not a UUID makes the entry unreadable.
void to_json(nlohmann::json& j, const FocusSessionRecord& record);
void to_json(nlohmann::ordered_json& j, const FocusSessionRecord& record);
void from_json(const nlohmann::json& j, FocusSessionRecord& record);
