#include "Features/Zodiz/Music/Services/SourceAppActivator.h"

#include "Features/Zodiz/Music/Services/MusicAppleScriptBridge.h"

#include <algorithm>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace {

constexpr const char* kMusicBundleIdentifier = "com.apple.Music";
constexpr const char* kSpotifyBundleIdentifier = "com.spotify.client";

// Trimmed of spaces and tabs only (a line break is part of the name) and
// lower-cased by the full Unicode mapping.
std::string normalizedName(std::string_view name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = name.find_last_not_of(" \t");
    const auto trimmed = name.substr(first, last - first + 1);
    auto text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(trimmed.data(), static_cast<std::int32_t>(trimmed.size())));
    text.toLower(icu::Locale::getRoot());
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool isPresent(const std::optional<std::string>& text) {
    return text && !text->empty();
}

} // namespace

SourceAppActivator::SourceAppActivator(MusicAppleScriptBridge& bridge, platform::Workspace& workspace)
    : bridge_(bridge), workspace_(workspace) {}

std::optional<MusicPlayerApp> SourceAppActivator::scriptedPlayer(const std::optional<std::string>& bundleID,
                                                                 const std::optional<std::string>& appName,
                                                                 bool trackIsSpotify,
                                                                 const MusicAppType& lastKnownAppType) {
    const auto name = appName ? std::optional<std::string>(normalizedName(*appName)) : std::nullopt;
    if (bundleID == kSpotifyBundleIdentifier || name == "spotify" || trackIsSpotify) {
        return MusicPlayerApp::spotify;
    }
    if (bundleID == kMusicBundleIdentifier ||
        (name &&
         std::find(kAppleMusicNames.begin(), kAppleMusicNames.end(), *name) != kAppleMusicNames.end())) {
        return MusicPlayerApp::appleMusic;
    }
    if (!isPresent(bundleID) && !isPresent(appName) &&
        lastKnownAppType.kind == MusicAppType::Kind::appleMusic) {
        return MusicPlayerApp::appleMusic;
    }
    return std::nullopt;
}

void SourceAppActivator::bringForward(const platform::RunningApplication& app) {
    if (app.isHidden) {
        workspace_.unhide(app);
    }
    workspace_.activate(app);
}

void SourceAppActivator::activate(const std::optional<std::string>& bundleID,
                                  const std::optional<std::string>& appName, bool trackIsSpotify,
                                  const MusicAppType& lastKnownAppType) {
    // One click, one request: here the player's script, raising its running
    // copy and opening its entry all end in the same Raise of the player,
    // so the first way that reaches the app is the only one taken.
    if (isPresent(bundleID)) {
        const auto running = workspace_.runningApplications(*bundleID);
        if (!running.empty()) {
            bringForward(running.front());
            return;
        }
    }
    if (isPresent(appName)) {
        if (const auto app = workspace_.firstRunningApplicationNamed(*appName)) {
            bringForward(*app);
            return;
        }
    }
    if (const auto player = scriptedPlayer(bundleID, appName, trackIsSpotify, lastKnownAppType)) {
        // Raises the player where it answers and starts it from its entry
        // where it says it is not running.
        bridge_.activate(*player);
        return;
    }
    if (isPresent(bundleID)) {
        if (const auto url = workspace_.urlForApplication(*bundleID)) {
            workspace_.openApplication(*url);
            return;
        }
    }
    const char* fallback = lastKnownAppType.kind == MusicAppType::Kind::appleMusic ? kMusicBundleIdentifier
                                                                                   : kSpotifyBundleIdentifier;
    if (const auto url = workspace_.urlForApplication(fallback)) {
        workspace_.openApplication(*url);
    }
}
