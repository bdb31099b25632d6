#pragma once

#include "Features/Cleaner/Engine/CleanupPlaces.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

// What a cleanup rule points at. A place that is none is a folder this
// desktop has no counterpart of (another system's developer tools, a browser
// that does not exist here): the rule stays in the catalog and finds nothing.
namespace CleanupTargets {

// The file or folder at the place, as one candidate.
struct Folder {
    std::optional<CleanupPlace> place;
    friend bool operator==(const Folder&, const Folder&) = default;
};

// Each entry directly inside the place, as its own candidate, except hidden
// entries and those whose name begins with one of the prefixes (compared
// case-sensitively).
struct ChildrenOf {
    std::optional<CleanupPlace> place;
    std::vector<std::string> skippingPrefixes;
    // Also each entry of a sandboxed application's own cache folder,
    // `CleanupCatalog::sandboxedApps/<id>/cache/<entry>`, named by its app.
    bool includesSandboxedAppCaches = false;
    friend bool operator==(const ChildrenOf&, const ChildrenOf&) = default;
};

// The entries directly inside `in` whose lower-cased extension is in the set
// and that were last modified at least `minimumAgeDays` days ago.
struct Files {
    std::optional<CleanupPlace> in;
    std::set<std::string> extensions;
    std::int64_t minimumAgeDays = 0;
    friend bool operator==(const Files&, const Files&) = default;
};

// Files at or above the large-file threshold anywhere under the roots.
struct LargeFiles {
    std::vector<CleanupPlace> roots;
    friend bool operator==(const LargeFiles&, const LargeFiles&) = default;
};

// Build and dependency folders of software projects under the roots and the
// user's extra project folders.
struct ProjectArtifacts {
    std::vector<CleanupPlace> roots;
    friend bool operator==(const ProjectArtifacts&, const ProjectArtifacts&) = default;
};

// The simulator devices the developer tools report as unavailable. No tools
// here keep such devices, so on this desktop the target finds nothing.
struct UnavailableSimulators {
    friend bool operator==(const UnavailableSimulators&, const UnavailableSimulators&) = default;
};

// The user's Trash as a whole (`CleanupCatalog::trashFolder`).
struct Trash {
    friend bool operator==(const Trash&, const Trash&) = default;
};

} // namespace CleanupTargets

using CleanupTarget = std::variant<CleanupTargets::Folder, CleanupTargets::ChildrenOf, CleanupTargets::Files,
                                   CleanupTargets::LargeFiles, CleanupTargets::ProjectArtifacts,
                                   CleanupTargets::UnavailableSimulators, CleanupTargets::Trash>;
