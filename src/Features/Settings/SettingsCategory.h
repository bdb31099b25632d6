/*
 * Defines the settings pages and maps each to its stored text, localization keys and symbol. One
 * table of raw texts serves conversion both ways and yields the list of cases, while the keys and
 * symbols come from switches that can run at compile time. The key functions return keys rather
 * than display text; localizedTitle() and localizedDescription() do the lookup.
 */
#pragma once

#include "Core/Localization/Loc.h"
#include "Platform/RawValues.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The hub window's three settings pages, in the sidebar's order.
enum class SettingsCategory { general, appearance, about };

namespace SettingsCategories {

inline constexpr auto kRawValues = platform::rawValues<SettingsCategory>({
    {SettingsCategory::general, "general"},
    {SettingsCategory::appearance, "appearance"},
    {SettingsCategory::about, "about"},
});
// Taken from the table, so its order is the table's order; a new category needs a row there and a
// larger size here.
inline constexpr std::array<SettingsCategory, 3> allCases = kRawValues.allCases();

constexpr std::string_view id(SettingsCategory category) {
    return kRawValues.rawValue(category);
}
// Exactly one of the raw texts, case and all.
constexpr std::optional<SettingsCategory> fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

constexpr std::string_view titleKey(SettingsCategory category) {
    switch (category) {
    case SettingsCategory::general:
        return locKey("settings.category.general");
    case SettingsCategory::appearance:
        return locKey("settings.category.appearance");
    case SettingsCategory::about:
        return locKey("settings.category.about");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it then
    // reads as general.
    return locKey("settings.category.general");
}
constexpr std::string_view descriptionKey(SettingsCategory category) {
    switch (category) {
    case SettingsCategory::general:
        return locKey("settings.category.general.desc");
    case SettingsCategory::appearance:
        return locKey("settings.category.appearance.desc");
    case SettingsCategory::about:
        return locKey("settings.category.about.desc");
    }
    return locKey("settings.category.general.desc");
}
// The symbol the sidebar and the page share.
constexpr std::string_view iconName(SettingsCategory category) {
    switch (category) {
    case SettingsCategory::general:
        return "gearshape";
    case SettingsCategory::appearance:
        return "paintpalette";
    case SettingsCategory::about:
        return "info.circle";
    }
    return "gearshape";
}

// Looked up in the current language at every call.
std::string localizedTitle(SettingsCategory category);
std::string localizedDescription(SettingsCategory category);

} // namespace SettingsCategories
