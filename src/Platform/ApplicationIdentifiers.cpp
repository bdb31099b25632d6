#include "Platform/ApplicationIdentifiers.h"

#include <array>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view kDesktopSuffix = ".desktop";
constexpr std::string_view kMediaPlayerPrefix = "org.mpris.MediaPlayer2.";
constexpr std::string_view kInstanceMarker = ".instance";

// Linux ids of apps the program knows under another identifier.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kKnownApplications{{
    {"spotify", "com.spotify.client"},
    {"com.spotify.Client", "com.spotify.client"},
}};

bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

std::string_view withoutDesktopSuffix(std::string_view id) {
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

std::optional<std::string> applicationIdentifier(std::string_view desktopFileId) {
    const std::string_view id = withoutDesktopSuffix(desktopFileId);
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

std::optional<std::string> mediaPlayerIdentifier(const std::optional<std::string>& desktopEntry,
                                                 std::string_view busName) {
    if (desktopEntry) {
        if (auto identifier = applicationIdentifier(*desktopEntry)) {
            return identifier;
        }
    }
    if (!busName.starts_with(kMediaPlayerPrefix)) {
        return std::nullopt;
    }
    std::string_view name = busName.substr(kMediaPlayerPrefix.size());
    if (const auto instance = name.find(kInstanceMarker); instance != std::string_view::npos) {
        name = name.substr(0, instance);
    }
    return applicationIdentifier(name);
}

std::optional<std::string> desktopFileName(std::string_view id) {
    if (!isValidDesktopFileId(id)) {
        return std::nullopt;
    }
    return std::string(id) + std::string(kDesktopSuffix);
}

} // namespace platform
