/*
 * Turns the property dictionaries a player sends into the fields of one MprisPlayerState and
 * reports what moved. playbackStatusFrom and the value rules convert single values, while
 * applyPlayerProperties handles a batch in a fixed order: metadata, status, rate and last the
 * position, because the position's fate depends on whether the track changed. The caller supplies
 * the event number and the clock, so nothing here keeps state of its own.
 */
#include "Platform/Linux/Mpris/MprisPlayerState.h"

#include "Platform/Linux/Mpris/MprisValueRules.h"
#include "Platform/Linux/MprisTrackPath.h"

#include <tuple>

namespace platform::mpris {
namespace {

// A missing key and a value that `convert` refuses both end as nullopt, so assigning the result
// also clears what an earlier track left in the field.
template <class T> std::optional<T> lookup(const MprisMap& map, std::string_view key, auto convert) {
    const auto it = map.find(key);
    if (it == map.end()) {
        return std::nullopt;
    }
    return convert(it->second);
}

void applyMetadata(MprisPlayerState& state, const MprisMap& metadata) {
    state.title = lookup<std::string>(metadata, "xesam:title", textFrom);
    state.artist = lookup<std::string>(metadata, "xesam:artist", joinedTextsFrom);
    state.album = lookup<std::string>(metadata, "xesam:album", textFrom);
    state.lengthMicros = lookup<std::int64_t>(metadata, "mpris:length", microsFrom);
    state.trackId = lookup<std::string>(metadata, "mpris:trackid", [](const MprisValue& v) {
        const auto* s = v.get<std::string>();
        return s != nullptr && isTrackPath(*s) ? std::optional<std::string>(*s) : std::nullopt;
    });
    // Kept at full length, unlike the title: a shortened URL would name something else.
    state.artUrl = lookup<std::string>(metadata, "mpris:artUrl", [](const MprisValue& v) {
        const auto* s = v.get<std::string>();
        return s != nullptr ? std::optional<std::string>(*s) : std::nullopt;
    });
}

} // namespace

PlaybackStatus playbackStatusFrom(const MprisValue& value) {
    const auto* s = value.get<std::string>();
    if (s == nullptr) {
        return PlaybackStatus::unknown;
    }
    if (*s == "Playing") {
        return PlaybackStatus::playing;
    }
    if (*s == "Paused") {
        return PlaybackStatus::paused;
    }
    if (*s == "Stopped") {
        return PlaybackStatus::stopped;
    }
    return PlaybackStatus::unknown;
}

AppliedProperties applyPlayerProperties(MprisPlayerState& state, const MprisMap& properties,
                                        std::uint64_t event, std::int64_t nowEpochMicros) {
    AppliedProperties applied;
    if (const auto it = properties.find("Metadata"); it != properties.end()) {
        if (const auto* metadata = it->second.map()) {
            const auto track = [](const MprisPlayerState& s) {
                return std::tie(s.title, s.artist, s.album, s.lengthMicros, s.trackId, s.artUrl);
            };
            // A full copy, since applyMetadata overwrites the fields in place and the comparison
            // below needs the old ones.
            const MprisPlayerState before = state;
            applyMetadata(state, *metadata);
            applied.metadata = true;
            applied.any = true;
            // Players resend unchanged metadata now and then; only a new
            // track counts as the user turning to this player.
            if (track(before) != track(state)) {
                state.changedAt = event;
                applied.track = true;
            }
        }
    }
    if (const auto it = properties.find("PlaybackStatus"); it != properties.end()) {
        const auto status = playbackStatusFrom(it->second);
        // A repeated status leaves both event numbers alone, so a player that sends "Playing"
        // twice does not pass for one that has just started.
        if (status != state.status) {
            if (status == PlaybackStatus::playing) {
                state.startedPlayingAt = event;
            }
            // Example: 30 s read at clock 100 s, then paused, then playing again at clock 160 s.
            // With the old stamp a reader adding the time since would get 90 s; stamped 160 s, it
            // gets 30 s. This must look at `state.status` before it is overwritten below.
            if ((state.status == PlaybackStatus::paused || state.status == PlaybackStatus::stopped) &&
                state.positionMicros) {
                state.positionReadAtMicros = nowEpochMicros;
            }
            state.status = status;
            state.changedAt = event;
            applied.status = true;
        }
        applied.any = true;
    }
    if (const auto it = properties.find("Rate"); it != properties.end()) {
        state.rate = rateFrom(it->second);
        applied.any = true;
    }
    // Comes after the status step so that a Position in the same batch replaces the moment stamped
    // there.
    if (const auto it = properties.find("Position"); it != properties.end()) {
        applyPosition(state, it->second, nowEpochMicros);
        applied.any = true;
    } else if (applied.track) {
        state.positionMicros.reset();
        state.positionReadAtMicros.reset();
    }
    return applied;
}

// The result tells that one of the two properties was present, not that its value differs from
// before.
bool applyRootProperties(MprisPlayerState& state, const MprisMap& properties) {
    bool any = false;
    if (const auto it = properties.find("DesktopEntry"); it != properties.end()) {
        const auto* s = it->second.get<std::string>();
        state.desktopEntry = s != nullptr ? std::optional<std::string>(*s) : std::nullopt;
        any = true;
    }
    if (const auto it = properties.find("Identity"); it != properties.end()) {
        state.identity = textFrom(it->second);
        any = true;
    }
    return any;
}

void applyPosition(MprisPlayerState& state, const MprisValue& position, std::int64_t nowEpochMicros) {
    state.positionMicros = microsFrom(position);
    state.positionReadAtMicros =
        state.positionMicros ? std::optional<std::int64_t>(nowEpochMicros) : std::nullopt;
}

} // namespace platform::mpris
