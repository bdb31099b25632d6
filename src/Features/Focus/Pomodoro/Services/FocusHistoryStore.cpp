/*
 * Keeps a map of day records in memory and mirrors it to a JSON file. The file is read once, by
 * the constructor; queries then use the map alone, and a change goes into the map first and is
 * then written out with the whole list. Days are found through dayKey, so lookups, recording and
 * pruning all depend on the calendar held at that moment. The JSON conversions reject a malformed
 * record by throwing.
 */
#include "Features/Focus/Pomodoro/Services/FocusHistoryStore.h"

#include "Core/Architecture/JSONFileStoreCoding.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

// Throws rather than giving a default, so a record that lacks a key is not read as zeros. The
// result refers into j and must not outlive it.
const nlohmann::json& requiredKey(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end()) {
        throw std::invalid_argument(std::string("falta la clave ") + key);
    }
    return *it;
}

std::int64_t requiredInteger(const nlohmann::json& j, const char* key) {
    const auto& value = requiredKey(j, key);
    // is_number_integer is also true for unsigned values, so the second test only adds the upper
    // bound. A float such as 25.0 is refused.
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() &&
         value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        throw std::invalid_argument(std::string("la clave ") + key + " no es un entero");
    }
    return value.get<std::int64_t>();
}

// Writes the keys in the order the file gives them; a store that sorts
// them asks for that itself.
template <class Json> void encodeFocusDayRecord(Json& j, const FocusDayRecord& record) {
    j = Json{{"day", record.day},
             {"completedSessions", record.completedSessions},
             {"focusMinutes", record.focusMinutes},
             {"dailyGoal", record.dailyGoal}};
}

} // namespace

// json and ordered_json are distinct types, so each needs its own overload. This one ends up with
// sorted keys, the ordered one with "day" first.
void to_json(nlohmann::json& j, const FocusDayRecord& record) {
    encodeFocusDayRecord(j, record);
}

void to_json(nlohmann::ordered_json& j, const FocusDayRecord& record) {
    encodeFocusDayRecord(j, record);
}

void from_json(const nlohmann::json& j, FocusDayRecord& record) {
    if (!j.is_object()) {
        throw std::invalid_argument("un día no es un objeto");
    }
    const auto& day = requiredKey(j, "day");
    if (!day.is_string()) {
        throw std::invalid_argument("la clave day no es texto");
    }
    // Assigned only after every key has been read, so a throw leaves the record as it was.
    record = FocusDayRecord{day.get<std::string>(), requiredInteger(j, "completedSessions"),
                            requiredInteger(j, "focusMinutes"), requiredInteger(j, "dailyGoal")};
}

// Members initialize in declaration order, so fileURL_ must stay declared before store_, which is
// built from it.
FocusHistoryStore::FocusHistoryStore(std::filesystem::path fileURL, TavrinCalendarModel::Calendar calendar,
                                     Dependencies dependencies)
    : fileURL_(std::move(fileURL)), calendar_(std::move(calendar)),
      store_(fileURL_, JSONOutputFormatting{}, dependencies.background, dependencies.runLoop,
             dependencies.clock) {
    load();
}

void FocusHistoryStore::load() {
    auto stored = store_.loadSync();
    if (!stored) {
        return;
    }
    // The stored key is trusted as written; a later duplicate wins.
    for (auto& record : *stored) {
        // The key needs its own copy: moving record.day into the map would leave the stored record
        // without its day.
        auto key = record.day;
        recordsByDay_[std::move(key)] = std::move(record);
    }
}

std::string FocusHistoryStore::dayKey(double date) const {
    // A part the calendar cannot give becomes 0, so a date with no parts at all yields
    // "0000-00-00".
    char key[48];
    std::snprintf(key, sizeof key, "%04d-%02d-%02d", calendar_.year(date).value_or(0),
                  calendar_.month(date).value_or(0), calendar_.dayOfMonth(date).value_or(0));
    return key;
}

std::optional<FocusDayRecord> FocusHistoryStore::record(double on) const {
    const auto it = recordsByDay_.find(dayKey(on));
    if (it == recordsByDay_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<FocusDayRecord> FocusHistoryStore::recentRecords(int days, double endingOn,
                                                             std::int64_t currentGoal) const {
    std::vector<FocusDayRecord> out;
    if (days < 1) {
        return out;
    }
    out.reserve(static_cast<std::size_t>(days));
    // For 3 days the offsets run -2, -1, 0. Each counts from endingOn, not from the day before it,
    // so a date the calendar cannot give drops that day alone and the result is one shorter.
    for (int offset = -(days - 1); offset <= 0; ++offset) {
        const auto date = calendar_.addingDays(offset, endingOn);
        if (!date) {
            continue;
        }
        auto key = dayKey(*date);
        const auto it = recordsByDay_.find(key);
        if (it != recordsByDay_.end()) {
            // A stored day keeps the goal it was saved with; currentGoal only fills the gaps.
            out.push_back(it->second);
        } else {
            out.push_back(FocusDayRecord{std::move(key), 0, 0, currentGoal});
        }
    }
    return out;
}

int FocusHistoryStore::currentStreak(double asOf) const {
    const auto today = record(asOf);
    // With the goal met on the two days before but not yet today, this starts at 0 and the loop
    // makes it 2; once today's is met, the result is 3.
    int streak = today && today->isGoalMet() ? 1 : 0;
    double cursor = asOf;
    while (true) {
        const auto previous = calendar_.addingDays(-1, cursor);
        if (!previous) {
            break;
        }
        const auto day = record(*previous);
        if (!day || !day->isGoalMet()) {
            break;
        }
        ++streak;
        cursor = *previous;
    }
    return streak;
}

FocusDayRecord FocusHistoryStore::recordCompletedSession(std::int64_t focusMinutes, std::int64_t dailyGoal,
                                                         double on) {
    auto key = dayKey(on);
    FocusDayRecord updated{key, 0, 0, 0};
    if (const auto it = recordsByDay_.find(key); it != recordsByDay_.end()) {
        updated = it->second;
    }
    updated.completedSessions += 1;
    updated.focusMinutes += std::max<std::int64_t>(focusMinutes, 0);
    // The day takes the goal passed with its latest block, replacing the earlier one.
    updated.dailyGoal = dailyGoal;
    recordsByDay_[key] = updated;
    pruneOldRecords(on);
    write();
    return updated;
}

void FocusHistoryStore::updateGoal(std::int64_t goal, double on) {
    const auto it = recordsByDay_.find(dayKey(on));
    if (it == recordsByDay_.end() || it->second.dailyGoal == goal) {
        return;
    }
    it->second.dailyGoal = goal;
    write();
}

void FocusHistoryStore::pruneOldRecords(double relativeTo) {
    const auto cutoff = calendar_.addingDays(-retentionDays, relativeTo);
    if (!cutoff) {
        return;
    }
    // Keys sort as days, so everything up to the cutoff's key goes.
    const auto cutoffKey = dayKey(*cutoff);
    // upper_bound includes the cutoff day: a block on 2025-03-10 removes 2024-03-10 and earlier,
    // and keeps 2024-03-11.
    recordsByDay_.erase(recordsByDay_.begin(), recordsByDay_.upper_bound(cutoffKey));
}

void FocusHistoryStore::write() {
    // The map is ordered by key, which is the day order.
    std::vector<FocusDayRecord> list;
    list.reserve(recordsByDay_.size());
    for (const auto& [key, record] : recordsByDay_) {
        list.push_back(record);
    }
    (void)store_.saveSync(list);
}
