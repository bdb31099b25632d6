#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Which kind of app a track comes from. Browsers and other apps carry their
// name (and an app its identifier); the two scriptable players and an unknown
// source carry nothing.
struct MusicAppType final {
    enum class Kind : std::uint8_t { browser, systemApp, appleMusic, spotify, unknown };

    Kind kind = Kind::unknown;
    std::string name;             // browser, systemApp
    std::string bundleIdentifier; // systemApp; may be empty

    static MusicAppType browser(std::string name) { return {Kind::browser, std::move(name), {}}; }
    static MusicAppType systemApp(std::string name, std::string bundleIdentifier) {
        return {Kind::systemApp, std::move(name), std::move(bundleIdentifier)};
    }
    static MusicAppType appleMusic() { return {Kind::appleMusic, {}, {}}; }
    static MusicAppType spotify() { return {Kind::spotify, {}, {}}; }
    static MusicAppType unknown() { return {Kind::unknown, {}, {}}; }

    // The kind of the app a player reports by identifier and name. An
    // identifier decides first (exact ids, then browser words inside it);
    // without one the name decides (player names, then browser words as
    // whole words).
    static MusicAppType resolve(const std::optional<std::string>& bundleIdentifier,
                                const std::optional<std::string>& applicationName);

    // The label for the source: the carried name, the player's name, or the
    // localized "unknown source".
    std::string displayName() const;
    // The symbol drawn for the source when there is no cover or icon.
    const char* systemSymbolName() const;

    // Equal by kind and the payload that kind carries; texts compare by
    // canonical equivalence, so a composed and a decomposed "á" are one name.
    friend bool operator==(const MusicAppType& a, const MusicAppType& b);
};
