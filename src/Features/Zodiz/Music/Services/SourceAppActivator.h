#pragma once

#include "Features/Zodiz/Music/Models/MusicAppType.h"
#include "Features/Zodiz/Music/Services/MusicPlayerApp.h"
#include "Platform/Workspace.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class MusicAppleScriptBridge;

// Brings the app that plays the current track to the front, one way only:
// its running copy raised, else a scriptable player through the bridge
// (which starts it when it is not running), else its installed entry
// opened, else the last known player's entry. No state; main thread.
class SourceAppActivator final {
public:
    // Lower-cased names that mean the system's music app.
    static constexpr std::array<std::string_view, 3> kAppleMusicNames{"music", "música", "apple music"};

    SourceAppActivator(MusicAppleScriptBridge& bridge, platform::Workspace& workspace);

    void activate(const std::optional<std::string>& bundleID, const std::optional<std::string>& appName,
                  bool trackIsSpotify, const MusicAppType& lastKnownAppType);

    // Which scriptable player, if any, the source is.
    static std::optional<MusicPlayerApp> scriptedPlayer(const std::optional<std::string>& bundleID,
                                                        const std::optional<std::string>& appName,
                                                        bool trackIsSpotify,
                                                        const MusicAppType& lastKnownAppType);

private:
    void bringForward(const platform::RunningApplication& app);

    MusicAppleScriptBridge& bridge_;
    platform::Workspace& workspace_;
};
