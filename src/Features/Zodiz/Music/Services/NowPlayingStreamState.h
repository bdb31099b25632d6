#pragma once

#include <nlohmann/json.hpp>

// The merged now-playing state of one adapter stream. A "data" record with
// an object payload either replaces the state ("diff" absent or not true)
// or changes it key by key, where a null value removes its key.
class NowPlayingStreamState final {
public:
    // Whether `message` was a data record and was applied; anything else
    // leaves the state as it was.
    bool apply(const nlohmann::json& message);

    // Always an object.
    const nlohmann::json& values() const { return values_; }
    void reset() { values_ = nlohmann::json::object(); }

private:
    nlohmann::json values_ = nlohmann::json::object();
};
