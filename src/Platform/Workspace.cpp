/*
 * Answers questions about applications from the backend's virtual listing and lookup calls,
 * keeping no state of its own here. Each search asks for a new list; being a temporary, it can
 * have its matching records moved out instead of copied.
 */
#include "Platform/Workspace.h"

#include <unicode/unistr.h>

namespace platform {

std::vector<RunningApplication> Workspace::runningApplications(std::string_view bundleIdentifier) const {
    std::vector<RunningApplication> matching;
    for (auto& app : runningApplications()) {
        if (app.bundleIdentifier && *app.bundleIdentifier == bundleIdentifier) {
            matching.push_back(std::move(app));
        }
    }
    return matching;
}

bool Workspace::isRunning(std::string_view bundleIdentifier) const {
    return !runningApplications(bundleIdentifier).empty();
}

std::optional<RunningApplication> Workspace::firstRunningApplicationNamed(std::string_view name) const {
    for (auto& app : runningApplications()) {
        if (app.localizedName && containsIgnoringCase(*app.localizedName, name)) {
            return std::move(app);
        }
    }
    return std::nullopt;
}

std::optional<std::string>
Workspace::applicationName(const std::optional<std::string>& bundleIdentifier) const {
    if (!bundleIdentifier) {
        return std::nullopt;
    }
    const auto running = runningApplications(*bundleIdentifier);
    // Only the first match is consulted: if it has no name, the installed entry is tried next,
    // even when a later copy has one.
    if (!running.empty() && running.front().localizedName) {
        return running.front().localizedName;
    }
    const auto url = urlForApplication(*bundleIdentifier);
    if (!url) {
        return std::nullopt;
    }
    return displayName(*url);
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.empty()) {
        return false;
    }
    auto folded = [](std::string_view s) {
        auto u =
            icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<std::int32_t>(s.size())));
        // Full folding can change the length, as ß becomes ss, so both texts are folded whole
        // before the search: "STRASSE" contains "straße".
        u.foldCase();
        return u;
    };
    return folded(text).indexOf(folded(part)) >= 0;
}

} // namespace platform
