#pragma once

#include "Platform/Linux/Mpris/MprisPlayerState.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace platform::mpris {

// The adapter's output: the now-playing payload of the chosen player and the
// "data" records of the stream, one JSON object per line.
//
// Payload keys: "title", "artist", "album", "bundleIdentifier", "playing",
// "durationMicros", "elapsedTimeMicros", "timestampEpochMicros",
// "playbackRate", "artworkData". Unknown fields are left out. A player that
// neither plays nor pauses is an empty session: its identifier and
// "playing": false, nothing else. No player at all is an empty payload.
nlohmann::json nowPlayingPayload(const MprisPlayerState* player);

// The record that takes the reader from `previous` to `payload`: a full
// record ("diff": false) when there is no previous payload (the first record,
// or another player was chosen); otherwise a change record ("diff": true)
// with the keys that changed and null for those that went. None when nothing
// changed.
std::optional<nlohmann::json> nowPlayingRecord(const nlohmann::json& payload, const nlohmann::json* previous);

// One JSON value as one output line, ended by a line feed. Bytes that are not
// UTF-8 are replaced, never thrown on.
std::string jsonLine(const nlohmann::json& value);

} // namespace platform::mpris
