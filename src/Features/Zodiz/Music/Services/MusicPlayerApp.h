#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The two players the engine can drive directly, next to the media session.
// On Linux only the streaming player can be found (over its MPRIS name); the
// other never runs, so everything asked of it answers none.
enum class MusicPlayerApp : std::uint8_t { spotify, appleMusic };

namespace MusicPlayerApps {

inline constexpr std::array<MusicPlayerApp, 2> kAllCases{MusicPlayerApp::spotify, MusicPlayerApp::appleMusic};

// The name the player goes by ("Spotify", "Music"), also how the volume
// operations name it.
std::string_view scriptName(MusicPlayerApp app);
// "com.spotify.client", "com.apple.Music".
std::string_view bundleIdentifier(MusicPlayerApp app);
std::optional<MusicPlayerApp> fromScriptName(std::string_view name);
std::optional<MusicPlayerApp> fromBundleIdentifier(std::string_view identifier);

// The player whose volume the ducker lowers. With an active identifier: the
// player it names, none for anything else (isRunning is not asked). Without
// one: the only running player, none when none or both run.
std::optional<MusicPlayerApp> duckingTarget(const std::optional<std::string>& activeBundleIdentifier,
                                            const std::function<bool(MusicPlayerApp)>& isRunning);

} // namespace MusicPlayerApps
