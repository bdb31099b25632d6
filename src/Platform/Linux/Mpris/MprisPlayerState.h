#pragma once

#include "Platform/Linux/Mpris/MprisValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform::mpris {

enum class PlaybackStatus { unknown, playing, paused, stopped };

// What the adapter knows of one player on the bus, in the units it prints.
// Every field is filled from the player's properties by the rules below; a
// property of the wrong D-Bus type leaves its field empty.
struct MprisPlayerState {
    std::string busName; // org.mpris.MediaPlayer2.<name>

    // From the root interface.
    std::optional<std::string> desktopEntry;
    std::optional<std::string> identity;

    // From the player's Metadata, replaced as a whole with every new Metadata.
    std::optional<std::string> title;
    std::optional<std::string> artist;
    std::optional<std::string> album;
    std::optional<std::int64_t> lengthMicros;
    std::optional<std::string> trackId; // an object path naming a track, else none
    std::optional<std::string> artUrl;

    PlaybackStatus status = PlaybackStatus::unknown;
    std::optional<double> rate;
    // The position and the wall-clock moment (microseconds since 1970) it was read at.
    std::optional<std::int64_t> positionMicros;
    std::optional<std::int64_t> positionReadAtMicros;

    // The cover as the adapter prints it (standard Base64), when artUrl names a usable local file.
    std::optional<std::string> artworkBase64;

    // Event numbers (larger is later) that selection orders players by:
    // when the player last went to "Playing", and when its status or its
    // track last changed. Other properties (volume, rate…) do not count.
    std::uint64_t startedPlayingAt = 0;
    std::uint64_t changedAt = 0;
};

// What applying properties changed.
struct AppliedProperties {
    bool metadata = false; // a new Metadata was taken (its artwork must be read again)
    bool track = false;    // that Metadata names another track than before
    bool status = false;
    bool any = false; // anything the printed record may show
};

// Applies properties of the player interface (a GetAll answer or the
// changes of PropertiesChanged) as event number `event`. A Position among
// them is taken as read at `nowEpochMicros`. Without one, a position never
// outlives what it was read with: a new track forgets it, and play resuming
// from a pause or a stop takes it as read now (it has not moved meanwhile).
AppliedProperties applyPlayerProperties(MprisPlayerState& state, const MprisMap& properties,
                                        std::uint64_t event, std::int64_t nowEpochMicros);

// Applies properties of the root interface (DesktopEntry, Identity).
bool applyRootProperties(MprisPlayerState& state, const MprisMap& properties);

// A Position read (or a Seeked signal) at `nowEpochMicros`. A value of the
// wrong type forgets the position rather than keeping a stale one.
void applyPosition(MprisPlayerState& state, const MprisValue& position, std::int64_t nowEpochMicros);

// The status a PlaybackStatus value names; unknown for other texts and types.
PlaybackStatus playbackStatusFrom(const MprisValue& value);

} // namespace platform::mpris
