#pragma once

#include "Core/Modules/TavrinModuleManifest.h"
#include "Platform/Locale.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The gallery's list: the modules grouped by category, narrowed by the
// search text and the chosen category. Pure apart from the name lookups.
namespace HubModuleSections {

struct Section {
    TavrinModuleCategory category;
    // In the order of the input.
    std::vector<TavrinModuleManifest> modules;

    friend bool operator==(const Section&, const Section&) = default;
};

// Sections in category order (desktop, productivity, system), each holding
// the kept manifests of its category; a category left empty has none. A
// manifest is kept when it is of `category` (any, when none) and its
// localized name contains the trimmed query, letter case ignored in the
// application's locale.
std::vector<Section> make(const std::vector<TavrinModuleManifest>& manifests, std::string_view query,
                          std::optional<TavrinModuleCategory> category);

// Whether `name` contains `query` once the query is stripped of white space
// and line breaks at both ends (an empty result matches everything): letter
// case is ignored as `locale` folds it (a dotless i in Turkish), while
// accents and other marks count, and a match never ends inside a
// character.
bool nameMatches(std::string_view name, std::string_view query, const platform::Locale& locale);

} // namespace HubModuleSections
