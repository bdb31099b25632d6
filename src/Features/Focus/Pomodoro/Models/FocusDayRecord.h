#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

// The completed focus blocks of one calendar day. `day` is the key
// "yyyy-MM-dd"; each day is judged against the goal stored with it, never
// against the current configuration.
struct FocusDayRecord {
    std::string day;
    std::int64_t completedSessions = 0;
    std::int64_t focusMinutes = 0;
    std::int64_t dailyGoal = 0;

    bool isGoalMet() const { return completedSessions >= dailyGoal; }

    friend bool operator==(const FocusDayRecord&, const FocusDayRecord&) = default;
};

// Strict: the four keys are required, with these types.
void to_json(nlohmann::json& j, const FocusDayRecord& record);
void to_json(nlohmann::ordered_json& j, const FocusDayRecord& record);
void from_json(const nlohmann::json& j, FocusDayRecord& record);
