/*
 * Turns a timer phase into compact JSON text and back. Writing refuses only non-finite numbers;
 * the range checks sit on the reading side. Reading is all or nothing: one bad value gives no
 * snapshot, never a partly filled one.
 */
#include "Features/Focus/Pomodoro/Models/PomodoroSessionSnapshot.h"

#include "Features/Focus/Pomodoro/Models/PomodoroPhase.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// Both ends are inclusive: 0 and largestSeconds itself pass.
bool isStorableSeconds(double value) {
    return std::isfinite(value) && value >= 0 && value <= PomodoroSessionSnapshot::largestSeconds;
}

// Whole and fractional numbers both pass: 1500 reads as 1500.0. Missing, mistyped and out-of-range
// values all give the same nullopt, so a caller that treats a missing key differently must look
// for it first, as decode does for phaseEndDate.
std::optional<double> seconds(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) {
        return std::nullopt;
    }
    const double value = it->get<double>();
    if (!isStorableSeconds(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> count(const nlohmann::json& object, const char* key, std::int64_t largest) {
    const auto it = object.find(key);
    // A JSON 3.0 is a float and is refused, although its value is whole.
    if (it == object.end() || !(it->is_number_integer() || it->is_number_unsigned())) {
        return std::nullopt;
    }
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        return std::nullopt;
    }
    const auto value = it->get<std::int64_t>();
    if (value < 0 || value > largest) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::string> PomodoroSessionSnapshot::encode() const {
    // dump() would write NaN or infinity as null, which decode refuses for a duration and reads as
    // no end for phaseEndDate.
    if (!std::isfinite(timeRemaining) || !std::isfinite(totalDuration) ||
        (phaseEndDate && !std::isfinite(*phaseEndDate))) {
        return std::nullopt;
    }
    nlohmann::ordered_json object;
    object["phase"] = std::string(rawValue(phase));
    object["isPaused"] = isPaused;
    if (phaseEndDate) {
        object["phaseEndDate"] = *phaseEndDate;
    }
    object["timeRemaining"] = timeRemaining;
    object["totalDuration"] = totalDuration;
    object["sessionsCompletedInCycle"] = sessionsCompletedInCycle;
    object["cycleFocusMinutes"] = cycleFocusMinutes;
    return object.dump();
}

std::optional<PomodoroSessionSnapshot> PomodoroSessionSnapshot::decode(std::string_view json) {
    nlohmann::json object;
    try {
        // With exceptions off, broken text parses to a discarded value, which is not an object, so
        // the is_object test catches it along with arrays and bare values.
        object = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto phaseIt = object.find("phase");
    const auto pausedIt = object.find("isPaused");
    if (phaseIt == object.end() || !phaseIt->is_string() || pausedIt == object.end() ||
        !pausedIt->is_boolean()) {
        return std::nullopt;
    }
    const auto phase = pomodoroPhaseFromRaw(phaseIt->get<std::string>());
    const auto remaining = seconds(object, "timeRemaining");
    const auto total = seconds(object, "totalDuration");
    const auto sessions = count(object, "sessionsCompletedInCycle", largestCycleSessions);
    const auto minutes = count(object, "cycleFocusMinutes", largestCycleMinutes);
    if (!phase || !remaining || !total || !sessions || !minutes) {
        return std::nullopt;
    }
    PomodoroSessionSnapshot snapshot;
    snapshot.phase = *phase;
    snapshot.isPaused = pausedIt->get<bool>();
    // A null end reads as none, as a missing one does.
    if (const auto endIt = object.find("phaseEndDate"); endIt != object.end() && !endIt->is_null()) {
        // The key is present and not null here, so an empty result means a bad value, not a
        // missing end.
        const auto end = seconds(object, "phaseEndDate");
        if (!end) {
            return std::nullopt;
        }
        snapshot.phaseEndDate = end;
    }
    snapshot.timeRemaining = *remaining;
    snapshot.totalDuration = *total;
    snapshot.sessionsCompletedInCycle = *sessions;
    snapshot.cycleFocusMinutes = *minutes;
    return snapshot;
}
