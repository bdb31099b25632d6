/*
 * Builds the JSON that is printed for the chosen player, in three steps. nowPlayingPayload lists
 * what is known now, nowPlayingRecord reduces it to the changes against the previous payload, and
 * jsonLine makes it one line of text. Absent values are left out of the payload, which is how the
 * comparison notices that they have gone.
 */
#include "Platform/Linux/Mpris/NowPlayingRecord.h"

#include "Platform/ApplicationIdentifiers.h"

#include <nlohmann/json.hpp>

namespace platform::mpris {

nlohmann::json nowPlayingPayload(const MprisPlayerState* player) {
    auto payload = nlohmann::json::object();
    if (player == nullptr) {
        return payload;
    }
    if (auto id = mediaPlayerIdentifier(player->desktopEntry, player->busName)) {
        payload["bundleIdentifier"] = *id;
    }
    const bool active = player->status == PlaybackStatus::playing || player->status == PlaybackStatus::paused;
    payload["playing"] = player->status == PlaybackStatus::playing;
    // A stopped or unknown player keeps its identifier and `playing` as false, but none of its
    // track fields, even if the state still holds them.
    if (!active) {
        return payload;
    }
    const auto text = [&](const char* key, const std::optional<std::string>& value) {
        if (value) {
            payload[key] = *value;
        }
    };
    const auto number = [&](const char* key, const auto& value) {
        if (value) {
            payload[key] = *value;
        }
    };
    text("title", player->title);
    text("artist", player->artist);
    text("album", player->album);
    number("durationMicros", player->lengthMicros);
    number("elapsedTimeMicros", player->positionMicros);
    number("timestampEpochMicros", player->positionReadAtMicros);
    number("playbackRate", player->rate);
    text("artworkData", player->artworkBase64);
    return payload;
}

std::optional<nlohmann::json> nowPlayingRecord(const nlohmann::json& payload,
                                               const nlohmann::json* previous) {
    if (previous == nullptr) {
        return nlohmann::json{{"type", "data"}, {"diff", false}, {"payload", payload}};
    }
    auto changes = nlohmann::json::object();
    for (const auto& [key, value] : payload.items()) {
        const auto before = previous->find(key);
        if (before == previous->end() || *before != value) {
            changes[key] = value;
        }
    }
    // A key that has gone is sent as null. From {title: "A", album: "X"} to {title: "B"} the
    // changes are {title: "B", album: null}; without the null a reader would keep the old album.
    for (const auto& [key, value] : previous->items()) {
        if (!payload.contains(key)) {
            changes[key] = nullptr;
        }
    }
    if (changes.empty()) {
        return std::nullopt;
    }
    return nlohmann::json{{"type", "data"}, {"diff", true}, {"payload", std::move(changes)}};
}

std::string jsonLine(const nlohmann::json& value) {
    // An indent of -1 keeps the value on one line, and line breaks inside texts are escaped.
    // Invalid UTF-8 from a player is replaced, where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

} // namespace platform::mpris
