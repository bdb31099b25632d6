/*
 * Builds a scan's find from its parts and turns it into text for the user. The name is worked out
 * at each call, from the key and its arguments or from the fixed name, and sizes take the
 * application's locale at the time of the call.
 */
#include "Features/Cleaner/Models/CleanerItem.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Shared/Utilities/TavrinByteFormat.h"

// The owners fall back to the member `runningAppIDs`, reached through `this`, because the
// parameter of that name has been moved from by then. Members are initialized in declaration
// order, so `runningAppIDs` must stay declared before `ownerAppIDs`.
CleanerItem::CleanerItem(std::string id, std::string name, std::optional<std::string> nameKey,
                         std::vector<std::string> nameArguments, std::filesystem::path path,
                         std::int64_t sizeBytes, CleanerCategory category, bool isSelected,
                         std::optional<double> lastModifiedDate, CleanupRisk risk, bool isRegenerable,
                         bool appIsRunning, std::optional<std::int64_t> inactiveDays,
                         std::vector<std::string> runningAppIDs, std::vector<std::string> ownerAppIDs)
    : id(std::move(id)), fixedName(std::move(name)), nameKey(std::move(nameKey)),
      nameArguments(std::move(nameArguments)), path(std::move(path)), sizeBytes(sizeBytes),
      category(category), isSelected(isSelected), lastModifiedDate(lastModifiedDate), risk(risk),
      isRegenerable(isRegenerable), appIsRunning(appIsRunning), inactiveDays(inactiveDays),
      runningAppIDs(std::move(runningAppIDs)),
      ownerAppIDs(ownerAppIDs.empty() ? this->runningAppIDs : std::move(ownerAppIDs)) {}

std::string CleanerItem::name() const {
    if (!nameKey) {
        return fixedName;
    }
    const std::vector<platform::FormatArg> arguments(nameArguments.begin(), nameArguments.end());
    return locDetail::format(*nameKey, locDetail::lookup(*nameKey), arguments);
}

std::string CleanerItem::formattedSize() const {
    return format(sizeBytes);
}

std::string CleanerItem::format(std::int64_t bytes) {
    return TavrinByteFormat::string(bytes, LocalizationManager::appLocale());
}
