/*
 * Keeps the finished focus sessions as a list in memory and saves it whole as JSON after each new
 * entry. The constructor loads the stored list; record appends, drops old entries and saves; the
 * queries scan the list without touching the file. Entries stay in the order they were recorded,
 * which need not be the order of their end times.
 */
#include "Features/Focus/Pomodoro/Services/FocusSessionLog.h"

#include "Core/Architecture/JSONFileStoreCoding.h"
#include "Features/Focus/Models/TrimmedText.h"
#include "Platform/Identifiers.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

const nlohmann::json& requiredKey(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end()) {
        throw std::invalid_argument(std::string("falta la clave ") + key);
    }
    return *it;
}

// Returns the canonical form, not the stored text, because the task queries compare ids as plain
// strings.
std::string uuidValue(const nlohmann::json& value, const char* key) {
    if (!value.is_string()) {
        throw std::invalid_argument(std::string("la clave ") + key + " no es texto");
    }
    auto canonical = platform::canonicalUUIDString(value.get_ref<const std::string&>());
    if (!canonical) {
        throw std::invalid_argument(std::string("la clave ") + key + " no es un UUID");
    }
    return *canonical;
}

// Writes the keys in the order the file gives them; a store that sorts
// them asks for that itself.
template <class Json> void encodeFocusSessionRecord(Json& j, const FocusSessionRecord& record) {
    // Starting from an empty object lets a session without a task leave "taskID" out instead of
    // writing null; from_json accepts either.
    j = Json::object();
    j["id"] = record.id;
    if (record.taskID) {
        j["taskID"] = *record.taskID;
    }
    j["title"] = record.title;
    j["endedAt"] = record.endedAt;
    j["minutes"] = record.minutes;
}

} // namespace

void to_json(nlohmann::json& j, const FocusSessionRecord& record) {
    encodeFocusSessionRecord(j, record);
}

void to_json(nlohmann::ordered_json& j, const FocusSessionRecord& record) {
    encodeFocusSessionRecord(j, record);
}

void from_json(const nlohmann::json& j, FocusSessionRecord& record) {
    if (!j.is_object()) {
        throw std::invalid_argument("una sesión no es un objeto");
    }
    // Filled apart and moved out at the end, so a throw part-way leaves the caller's record
    // untouched.
    FocusSessionRecord read;
    read.id = uuidValue(requiredKey(j, "id"), "id");
    // Missing or null means no task, but a value that is present and not a UUID fails the whole
    // record.
    if (const auto it = j.find("taskID"); it != j.end() && !it->is_null()) {
        read.taskID = uuidValue(*it, "taskID");
    }
    const auto& title = requiredKey(j, "title");
    if (!title.is_string()) {
        throw std::invalid_argument("la clave title no es texto");
    }
    read.title = title.get<std::string>();
    const auto& endedAt = requiredKey(j, "endedAt");
    // Whole and fractional seconds both pass here, while minutes must be an integer.
    if (!endedAt.is_number()) {
        throw std::invalid_argument("la clave endedAt no es una fecha");
    }
    read.endedAt = endedAt.get<double>();
    const auto& minutes = requiredKey(j, "minutes");
    if (!minutes.is_number_integer() ||
        (minutes.is_number_unsigned() &&
         minutes.get<std::uint64_t>() >
             static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        throw std::invalid_argument("la clave minutes no es un entero");
    }
    // A stored negative count is kept as it is; only new entries are clamped.
    read.minutes = minutes.get<std::int64_t>();
    record = std::move(read);
}

FocusSessionLog::FocusSessionLog(std::filesystem::path fileURL, TavrinCalendarModel::Calendar calendar,
                                 Dependencies dependencies)
    : fileURL_(std::move(fileURL)), calendar_(std::move(calendar)),
      store_(fileURL_, JSONOutputFormatting{}, dependencies.background, dependencies.runLoop,
             dependencies.clock) {
    // The stored list is taken as it is: old entries stay until the next call to record prunes
    // them.
    if (auto stored = store_.loadSync()) {
        records_ = std::move(*stored);
    }
}

FocusSessionRecord FocusSessionLog::record(const std::optional<std::string>& taskID, const std::string& title,
                                           std::int64_t minutes, double endedAt) {
    // The id is made here, so recording the same task, title and time twice gives two entries.
    FocusSessionRecord entry(platform::makeUUIDString(), taskID, trimmedText(title), endedAt, minutes);
    records_.push_back(entry);
    // Only the new entry's end counts, so an entry dated in the past prunes
    // relative to that earlier time.
    if (const auto cutoff = calendar_.addingDays(-retentionDays, endedAt)) {
        // An entry that ended exactly at the cutoff stays. The whole list is checked because it is
        // not sorted by end time. Without a cutoff from the calendar nothing is dropped.
        std::erase_if(records_, [&](const FocusSessionRecord& r) { return r.endedAt < *cutoff; });
    }
    (void)store_.saveSync(records_);
    return entry;
}

TaskFocusSummary FocusSessionLog::summary(const std::string& forTask) const {
    TaskFocusSummary total;
    for (const auto& r : records_) {
        // Sessions without a task count towards none. The match is exact, letter case included.
        if (r.taskID && *r.taskID == forTask) {
            total.sessions += 1;
            total.minutes += r.minutes;
        }
    }
    return total;
}

std::map<std::string, TaskFocusSummary> FocusSessionLog::summariesByTask() const {
    std::map<std::string, TaskFocusSummary> totals;
    for (const auto& r : records_) {
        if (r.taskID) {
            // The first session of a task creates its total, so the map holds only tasks with at
            // least one session.
            auto& total = totals[*r.taskID];
            total.sessions += 1;
            total.minutes += r.minutes;
        }
    }
    return totals;
}

std::vector<FocusSessionRecord> FocusSessionLog::sessions(double from, double to) const {
    std::vector<FocusSessionRecord> out;
    for (const auto& r : records_) {
        // Half-open, so adjoining ranges share no session: one that ended at 100 falls in 100 to
        // 200, not in 0 to 100. A range whose end is not after its start is empty.
        if (r.endedAt >= from && r.endedAt < to) {
            out.push_back(r);
        }
    }
    return out;
}
