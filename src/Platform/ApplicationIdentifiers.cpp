/*
 * Derives one application identifier from the names Linux gives an application: a desktop file id,
 * a media player's bus name, a control group or an environment block. Each route cuts its input
 * down to a bare id and ends in mappedIdentifier, which rejects malformed ids before looking for a
 * known alias. Input that yields no valid id gives an empty optional. The functions keep no state
 * between calls and return owned strings, so results don't depend on the views passed in.
 */
#include "Platform/ApplicationIdentifiers.h"

#include "Platform/Hex.h"

#include <array>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view kDesktopSuffix = ".desktop";
constexpr std::string_view kMediaPlayerPrefix = "org.mpris.MediaPlayer2.";
constexpr std::string_view kInstanceMarker = ".instance";

// Linux ids of apps the program knows under another identifier.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kKnownApplications{{
    {"spotify", "com.spotify.client"},
    {"com.spotify.Client", "com.spotify.client"},
    // The snap package's entry.
    {"spotify_spotify", "com.spotify.client"},
}};

// Plain ASCII ranges keep the answer independent of the locale. A slash is not accepted, so a
// valid id can't contain a path separator.
bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

std::string_view withoutDesktopSuffix(std::string_view id) {
    // The strict comparison leaves a bare ".desktop" whole; its leading dot then fails validation.
    if (id.size() > kDesktopSuffix.size() && id.ends_with(kDesktopSuffix)) {
        id.remove_suffix(kDesktopSuffix.size());
    }
    return id;
}

} // namespace

bool isValidDesktopFileId(std::string_view id) {
    if (id.empty() || id.size() > 255 || id.front() == '.' || id.front() == '-') {
        return false;
    }
    if (id.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : id) {
        if (!isIdCharacter(c)) {
            return false;
        }
    }
    return true;
}

namespace {
// An id as it stands: some apps' ids end in ".desktop" themselves
// ("com.bitwarden.desktop"), so only a file name loses that suffix.
std::optional<std::string> mappedIdentifier(std::string_view id) {
    if (!isValidDesktopFileId(id)) {
        return std::nullopt;
    }
    for (const auto& [linuxId, identifier] : kKnownApplications) {
        if (id == linuxId) {
            return std::string(identifier);
        }
    }
    return std::string(id);
}
} // namespace

std::optional<std::string> applicationIdentifier(std::string_view desktopFileId) {
    // Takes off one suffix only: "org.example.desktop.desktop" gives "org.example.desktop".
    return mappedIdentifier(withoutDesktopSuffix(desktopFileId));
}

std::optional<std::string> mediaPlayerIdentifier(const std::optional<std::string>& desktopEntry,
                                                 std::string_view busName) {
    if (desktopEntry) {
        // A malformed desktop entry counts as a missing one, so the bus name still gets its turn.
        if (auto identifier = applicationIdentifier(*desktopEntry)) {
            return identifier;
        }
    }
    if (!busName.starts_with(kMediaPlayerPrefix)) {
        return std::nullopt;
    }
    std::string_view name = busName.substr(kMediaPlayerPrefix.size());
    // Players that run several copies add an instance part:
    // "org.mpris.MediaPlayer2.player.instance42" gives "player".
    if (const auto instance = name.find(kInstanceMarker); instance != std::string_view::npos) {
        name = name.substr(0, instance);
    }
    return applicationIdentifier(name);
}

std::optional<std::string> desktopFileName(std::string_view id) {
    if (!isValidDesktopFileId(id)) {
        return std::nullopt;
    }
    // An id that itself ends in ".desktop" gets a second suffix, which applicationIdentifier takes
    // off again.
    return std::string(id) + std::string(kDesktopSuffix);
}

} // namespace platform

namespace platform {
namespace {

std::string unescapedUnitName(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs all four characters, as in "my\x2dapp", which becomes "my-app". An
        // incomplete or non-hex one is copied as it stands. Decoded bytes may be anything, so the
        // result must still be validated.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            const int byte = hexByteValue(text[i + 2], text[i + 3]);
            if (byte >= 0) {
                out.push_back(static_cast<char>(byte));
                i += 3;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// The last path segment of the unified (or any) hierarchy's line.
std::string_view lastUnit(std::string_view cgroup) {
    std::string_view chosen;
    while (!cgroup.empty()) {
        const auto end = cgroup.find('\n');
        std::string_view line = cgroup.substr(0, end);
        cgroup = end == std::string_view::npos ? std::string_view{} : cgroup.substr(end + 1);
        const auto colon = line.rfind(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view path = line.substr(colon + 1);
        const auto slash = path.rfind('/');
        const std::string_view unit = slash == std::string_view::npos ? path : path.substr(slash + 1);
        // The unified hierarchy's "0::" line replaces an earlier choice; other lines only fill an
        // empty one. "1:name=x:/a.scope" followed by "0::/b.scope" gives "b.scope".
        if (line.starts_with("0::") || chosen.empty())
            chosen = unit;
    }
    return chosen;
}

std::optional<std::string> environmentValue(std::string_view environment, std::string_view name) {
    while (!environment.empty()) {
        const auto end = environment.find('\0');
        const std::string_view entry = environment.substr(0, end);
        environment = end == std::string_view::npos ? std::string_view{} : environment.substr(end + 1);
        // Entries are separated by NUL bytes. Requiring '=' right after the name keeps a longer
        // variable with the same beginning from matching, and the size check makes that index
        // valid. The first match wins, even with an empty value.
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
            return std::string(entry.substr(name.size() + 1));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> cgroupApplicationIdentifier(std::string_view cgroup) {
    std::string_view unit = lastUnit(cgroup);
    if (unit.starts_with("snap.") && unit.ends_with(".scope")) {
        std::string_view body = unit.substr(5, unit.size() - 5 - 6);
        // Cuts the part after the last dash: "snap.tools.edit-12.scope" leaves "tools.edit", which
        // becomes "tools_edit", the form of a snap's desktop entry.
        body = body.substr(0, body.rfind('-'));
        const auto dot = body.find('.');
        if (dot == std::string_view::npos)
            return std::nullopt;
        return mappedIdentifier(std::string(body.substr(0, dot)) + "_" + std::string(body.substr(dot + 1)));
    }
    if (!unit.starts_with("app-"))
        return std::nullopt;
    std::string_view body = unit.substr(4);
    if (body.ends_with(".scope")) {
        body.remove_suffix(6);
        // A scope must end in a dash and a unique part, while a service may carry its own after
        // '@'. "app-launcher-org.example.App-77.scope" leaves "launcher-org.example.App" here.
        const auto dash = body.rfind('-');
        if (dash == std::string_view::npos)
            return std::nullopt;
        body = body.substr(0, dash);
    } else if (body.ends_with(".service")) {
        body.remove_suffix(8);
        body = body.substr(0, body.find('@'));
    } else {
        return std::nullopt;
    }
    // A dash left is the launcher's: the id's own are escaped.
    const auto dash = body.find('-');
    if (dash != std::string_view::npos)
        body = body.substr(dash + 1);
    if (body.empty())
        return std::nullopt;
    // Unescaping comes last, since a decoded dash would otherwise be taken for a separator above.
    return mappedIdentifier(unescapedUnitName(body));
}

std::optional<std::string> environmentApplicationIdentifier(std::string_view environment) {
    if (auto flatpak = environmentValue(environment, "FLATPAK_ID"))
        if (auto id = mappedIdentifier(*flatpak))
            return id;
    // An unusable value falls through to the next variable. Doubling the name assumes the snap's
    // main application is named like the snap.
    if (auto snap = environmentValue(environment, "SNAP_NAME"))
        if (auto id = mappedIdentifier(*snap + "_" + *snap))
            return id;
    if (auto launched = environmentValue(environment, "GIO_LAUNCHED_DESKTOP_FILE")) {
        const auto slash = launched->rfind('/');
        const std::string name = slash == std::string::npos ? *launched : launched->substr(slash + 1);
        // This value is a file path, so its last segment loses the suffix, unlike the ids above.
        if (name.ends_with(".desktop"))
            return applicationIdentifier(name);
    }
    return std::nullopt;
}

} // namespace platform
