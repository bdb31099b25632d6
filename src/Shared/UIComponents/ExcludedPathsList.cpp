/*
 * Connects the excluded-folders editor to the settings and computes the list that remains after a
 * removal.
 */
#include "Shared/UIComponents/ExcludedPathsList.h"

#include "Core/SystemServices/SettingsManagerProtocol.h"

#include <algorithm>

namespace ExcludedPathsList {

// The three functions hold a reference to `settings`, which must outlive the binding.
Binding settingsBinding(SettingsManagerProtocol& settings) {
    return {
        [&settings] { return settings.settings().excludedSearchPaths; },
        [&settings](const std::vector<std::string>& paths) {
            TavrinSettings record = settings.settings();
            record.excludedSearchPaths = paths;
            settings.updateSettings(record);
        },
        [&settings](std::function<void()> onChange) {
            // The handler passes on every notification without checking whether the paths differ.
            return settings.settingsPublisher().subscribeChanges(
                [onChange = std::move(onChange)](const TavrinSettings&) { onChange(); });
        },
    };
}

Content content(const std::vector<std::string>& paths) {
    return paths.empty() ? Content::emptyBox : Content::rows;
}

// Removing "/a" from {"/a", "/b", "/a"} leaves {"/b"}. The input stays untouched, so `path` may
// view one of its entries.
std::vector<std::string> removing(const std::vector<std::string>& paths, std::string_view path) {
    std::vector<std::string> out;
    out.reserve(paths.size());
    std::copy_if(paths.begin(), paths.end(), std::back_inserter(out),
                 [path](const std::string& entry) { return entry != path; });
    return out;
}

} // namespace ExcludedPathsList
