/*
 * Fetches a category's title and description by passing its key through the localization lookup.
 */
#include "Features/Settings/SettingsCategory.h"

namespace SettingsCategories {

std::string localizedTitle(SettingsCategory category) {
    return loc(titleKey(category));
}

std::string localizedDescription(SettingsCategory category) {
    return loc(descriptionKey(category));
}

} // namespace SettingsCategories
