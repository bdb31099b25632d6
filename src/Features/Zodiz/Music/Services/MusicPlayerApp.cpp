/*
 * Maps each player to its two fixed names and back, and picks the one to duck. The reverse lookups
 * compare against the forward ones over kAllCases, so a new player needs a case in both switches
 * and an entry in that array.
 */
#include "Features/Zodiz/Music/Services/MusicPlayerApp.h"

namespace MusicPlayerApps {

std::string_view scriptName(MusicPlayerApp app) {
    switch (app) {
    case MusicPlayerApp::spotify:
        return "Spotify";
    case MusicPlayerApp::appleMusic:
        return "Music";
    }
    return {};
}

std::string_view bundleIdentifier(MusicPlayerApp app) {
    switch (app) {
    case MusicPlayerApp::spotify:
        return "com.spotify.client";
    case MusicPlayerApp::appleMusic:
        return "com.apple.Music";
    }
    return {};
}

std::optional<MusicPlayerApp> fromScriptName(std::string_view name) {
    for (const auto app : kAllCases) {
        if (scriptName(app) == name) {
            return app;
        }
    }
    return std::nullopt;
}

std::optional<MusicPlayerApp> fromBundleIdentifier(std::string_view identifier) {
    for (const auto app : kAllCases) {
        if (bundleIdentifier(app) == identifier) {
            return app;
        }
    }
    return std::nullopt;
}

std::optional<MusicPlayerApp> duckingTarget(const std::optional<std::string>& activeBundleIdentifier,
                                            const std::function<bool(MusicPlayerApp)>& isRunning) {
    // A given identifier settles the answer even when it names no known player; the running
    // players are then no substitute.
    if (activeBundleIdentifier) {
        return fromBundleIdentifier(*activeBundleIdentifier);
    }
    std::optional<MusicPlayerApp> only;
    for (const auto app : kAllCases) {
        // An empty isRunning counts as no player running, where calling it would throw.
        if (isRunning && isRunning(app)) {
            // A second running player leaves no clear choice, so the scan ends with none.
            if (only) {
                return std::nullopt;
            }
            only = app;
        }
    }
    return only;
}

} // namespace MusicPlayerApps
