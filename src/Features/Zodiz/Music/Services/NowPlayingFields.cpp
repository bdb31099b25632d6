/*
 * Turns one loosely typed JSON object into optional fields. The constructor reads each key through
 * a helper that checks the type before converting, so a missing or mistyped value costs only its
 * own field and does not throw. hasMedia then judges the result.
 */
#include "Features/Zodiz/Music/Services/NowPlayingFields.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// 2^63: the first double beyond a signed 64-bit integer.
constexpr double kInt64Bound = 9223372036854775808.0;

// Points into `values`, so the result is valid only while that object lives unchanged. A missing
// key gives null.
const nlohmann::json* member(const nlohmann::json& values, const char* key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &*found;
}

std::optional<std::string> text(const nlohmann::json& values, const char* key) {
    const nlohmann::json* value = member(values, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

// A number or a boolean, as the adapter's numbers are read.
std::optional<double> number(const nlohmann::json& values, const char* key) {
    const nlohmann::json* value = member(values, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_boolean()) {
        return value->get<bool>() ? 1.0 : 0.0;
    }
    // Integers are converted too; beyond 2^53 a double can no longer hold each of them exactly.
    if (value->is_number()) {
        return value->get<double>();
    }
    return std::nullopt;
}

// The bounds differ on purpose: -2^63 still fits a signed 64-bit integer and passes, while 2^63 is
// one too many and is refused.
std::optional<double> micros(const nlohmann::json& values, const char* key) {
    const auto value = number(values, key);
    if (!value || !std::isfinite(*value) || *value >= kInt64Bound || *value < -kInt64Bound) {
        return std::nullopt;
    }
    return value;
}

// Both 1 and 0.5 read as true and 0 as false; a string such as "true" reads as absent.
std::optional<bool> flag(const nlohmann::json& values, const char* key) {
    const nlohmann::json* value = member(values, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_number()) {
        return value->get<double>() != 0;
    }
    return std::nullopt;
}

bool present(const std::optional<std::string>& text) {
    return text && !text->empty();
}

} // namespace

NowPlayingFields::NowPlayingFields(const nlohmann::json& values,
                                   std::optional<std::vector<std::uint8_t>> artwork)
    : artworkData(std::move(artwork)) {
    // The artwork is already stored at this point, so it is kept even when `values` gives no
    // fields.
    if (!values.is_object()) {
        return;
    }
    title = text(values, "title");
    artist = text(values, "artist");
    album = text(values, "album");
    bundleIdentifier = text(values, "bundleIdentifier");
    parentApplicationBundleIdentifier = text(values, "parentApplicationBundleIdentifier");
    isPlaying = flag(values, "playing");
    durationMicros = micros(values, "durationMicros");
    elapsedTimeMicros = micros(values, "elapsedTimeMicros");
    timestampEpochMicros = micros(values, "timestampEpochMicros");
    // Not a microsecond count, so it skips the 64-bit range check.
    playbackRate = number(values, "playbackRate");
}

// A known state is enough even when it is false: a paused session without a title still counts as
// media. An empty identifier or title counts as none.
bool NowPlayingFields::hasMedia() const {
    return (present(bundleIdentifier) || present(parentApplicationBundleIdentifier)) &&
           (present(title) || isPlaying.has_value());
}
