#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::mpris {

// Where the stream keeps the bus name of the player it reports, so that
// "get", "send" and "seek" act on the same player the application shows:
// `$XDG_RUNTIME_DIR/tavrin/mpris-player`, the folder 0700 and the file 0600.
// None when XDG_RUNTIME_DIR is unset or not an absolute path.
std::optional<std::filesystem::path> selectedPlayerFile();

// Writes `busName` to `file` atomically, or removes the file for none.
// False when that failed (the one-shot commands then fall back on the rule).
bool rememberSelectedPlayer(const std::filesystem::path& file, const std::optional<std::string>& busName);

// Removes `file` only while it still names `busName`: a stream that ends
// leaves alone what a newer stream wrote. False when the removal failed.
bool forgetSelectedPlayer(const std::filesystem::path& file, const std::string& busName);

// The bus name in `file`, when it holds one that is a player's name.
std::optional<std::string> rememberedPlayer(const std::filesystem::path& file);

// Whether `name` is a media player's bus name: "org.mpris.MediaPlayer2." and
// at least one more element of bus-name characters.
bool isMprisBusName(std::string_view name);

} // namespace platform::mpris
