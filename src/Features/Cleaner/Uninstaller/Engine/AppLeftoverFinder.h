#pragma once

#include "Features/Cleaner/Uninstaller/Engine/AppLeftover.h"
#include "Features/Cleaner/Uninstaller/Engine/InstalledApp.h"
#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileEntries;
} // namespace platform

// Where an application's own files lie, found without walking any tree: a
// fixed set of paths tested and a fixed set of folders listed one level
// deep. Returns places and kinds only; callers measure. Any thread.
struct AppLeftoverFinder final {
    struct Candidate final {
        std::filesystem::path url;
        AppLeftoverKind kind = AppLeftoverKind::applicationSupport;
        friend bool operator==(const Candidate&, const Candidate&) = default;
    };

    // Resolved places (the service passes them with links resolved).
    UninstallerPlaces places;
    const platform::FileEntries& entries;

    // Items named by the identifier; empty for one that does not look like
    // an identifier. A link, or an item below one, is never returned.
    std::vector<Candidate> candidates(std::string_view identifier) const;
    // The built-in catalog's extra folders (browser profiles and caches).
    std::vector<Candidate> catalogCandidates(std::string_view identifier) const;
    // Items of config, data, cache and state folders named exactly like the
    // application.
    std::vector<Candidate> nameCandidates(const std::vector<std::string>& names,
                                          const std::set<std::string>& otherAppNames) const;
    // Identifiers that own items in the searched folders and belong to no
    // installed or registered application, sorted.
    std::vector<std::string>
    orphanIdentifiers(const std::set<std::string>& installed,
                      const std::function<bool(const std::string&)>& isRegisteredApp) const;

    // Its name, then its file name without extension when that differs.
    static std::vector<std::string> names(const InstalledApp& app);
    // Names never matched by name: folders every desktop shares.
    static const std::set<std::string, std::less<>>& reservedNames();
};
