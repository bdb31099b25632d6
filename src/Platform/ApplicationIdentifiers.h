#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Linux names an application by its desktop-file id ("org.mozilla.firefox"
// for org.mozilla.firefox.desktop). Everything that speaks of an app's
// identifier — players, running apps, clipboard exclusions, the cleaner —
// asks these functions, so one table and one validity rule hold everywhere.

// Whether `id` can be a desktop-file id: 1…255 bytes of ASCII letters,
// digits, '.', '_' and '-', not starting with '.' or '-', with no "..".
// Anything else (slashes, spaces, control characters) never names a file.
bool isValidDesktopFileId(std::string_view id);

// The identifier the rest of the program uses for desktop-file id `id`:
// well-known apps whose Linux id differs from the identifier the program
// knows them by are mapped (the streaming player's "spotify" and
// "com.spotify.Client" → "com.spotify.client"); any other valid id is
// itself; an invalid one is none. A trailing ".desktop" is dropped first.
std::optional<std::string> applicationIdentifier(std::string_view desktopFileId);

// The identifier of the media player that owns `busName`
// ("org.mpris.MediaPlayer2.<name>[.instance<N>]"): its `DesktopEntry` when
// the player publishes a usable one, else the name's suffix without the
// instance part; mapped and checked as `applicationIdentifier` does.
std::optional<std::string> mediaPlayerIdentifier(const std::optional<std::string>& desktopEntry,
                                                 std::string_view busName);

// The file name of the desktop entry for `id` ("<id>.desktop"); none when
// `id` is not a valid desktop-file id.
std::optional<std::string> desktopFileName(std::string_view id);

} // namespace platform

namespace platform {

// What a process tells of the application it belongs to. Each answers an
// identifier mapped and checked as `applicationIdentifier` does (but an id
// that itself ends in ".desktop", such as "com.bitwarden.desktop", keeps
// it), or none.

// From its control group (the text of /proc/<pid>/cgroup): the systemd unit
// a desktop starts an application in, "app[-<launcher>]-<id>-<n>.scope" or
// "app[-<launcher>]-<id>[@<n>].service" with '-' inside the id escaped as
// "\x2d" (a Flatpak's launcher is "flatpak"), or a Snap's
// "snap.<name>.<app>-<n>.scope", whose desktop file is "<name>_<app>".
std::optional<std::string> cgroupApplicationIdentifier(std::string_view cgroup);

// From its environment (the NUL-separated text of /proc/<pid>/environ), in
// this order: FLATPAK_ID; SNAP_NAME (its desktop file "<name>_<name>");
// GIO_LAUNCHED_DESKTOP_FILE, the path of the entry it was started from.
std::optional<std::string> environmentApplicationIdentifier(std::string_view environment);

} // namespace platform
