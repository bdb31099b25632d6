/*
 * Maps leftover kinds to their stored text, their title and their traits. The text and title
 * tables are indexed by the enum's numeric value, so both must keep the order of AppLeftoverKind
 * and of kAll.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppLeftover.h"

#include "Core/Localization/Loc.h"

#include <algorithm>

namespace {

constexpr std::array<std::string_view, 11> kRawValues = {
    "applicationSupport", "caches",  "containers", "groupContainers", "preferences",
    "savedState",         "webData", "logs",       "launchAgents",    "applicationScripts",
    "browserProfiles",
};

// The title keys written out, so the string-table check sees each of them.
constexpr std::array<std::string_view, 11> kTitleKeys = {
    locKey("uninstaller.kind.applicationSupport"),
    locKey("uninstaller.kind.caches"),
    locKey("uninstaller.kind.containers"),
    locKey("uninstaller.kind.groupContainers"),
    locKey("uninstaller.kind.preferences"),
    locKey("uninstaller.kind.savedState"),
    locKey("uninstaller.kind.webData"),
    locKey("uninstaller.kind.logs"),
    locKey("uninstaller.kind.launchAgents"),
    locKey("uninstaller.kind.applicationScripts"),
    locKey("uninstaller.kind.browserProfiles"),
};

std::size_t indexOf(AppLeftoverKind kind) {
    return static_cast<std::size_t>(kind);
}

} // namespace

namespace AppLeftoverKinds {

// at() throws for a value outside the table instead of reading past its end.
std::string_view rawValue(AppLeftoverKind kind) {
    return kRawValues.at(indexOf(kind));
}

std::optional<AppLeftoverKind> fromRawValue(std::string_view text) {
    const auto found = std::find(kRawValues.begin(), kRawValues.end(), text);
    if (found == kRawValues.end()) {
        return std::nullopt;
    }
    // The position in the text table is the position in kAll: "caches" is found at 1, and kAll[1]
    // is AppLeftoverKind::caches.
    return kAll.at(static_cast<std::size_t>(found - kRawValues.begin()));
}

bool isRegenerable(AppLeftoverKind kind) {
    return kind == AppLeftoverKind::caches || kind == AppLeftoverKind::savedState ||
           kind == AppLeftoverKind::logs;
}

// Not simply the opposite of isRegenerable: launchAgents and applicationScripts answer false to
// both. The switch has no default, so a compiler that warns about unhandled cases can point out a
// newly added kind.
bool holdsUserData(AppLeftoverKind kind) {
    switch (kind) {
    case AppLeftoverKind::applicationSupport:
    case AppLeftoverKind::containers:
    case AppLeftoverKind::groupContainers:
    case AppLeftoverKind::preferences:
    case AppLeftoverKind::webData:
    case AppLeftoverKind::browserProfiles:
        return true;
    case AppLeftoverKind::caches:
    case AppLeftoverKind::savedState:
    case AppLeftoverKind::logs:
    case AppLeftoverKind::launchAgents:
    case AppLeftoverKind::applicationScripts:
        return false;
    }
    // Reached only by a value that is none of the named kinds.
    return false;
}

std::string localizedTitle(AppLeftoverKind kind) {
    return loc(kTitleKeys.at(indexOf(kind)));
}

} // namespace AppLeftoverKinds
