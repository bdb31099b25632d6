#pragma once

#include "Platform/Published.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SettingsManagerProtocol;

namespace platform {
class Workspace;
struct InstalledApplication;
} // namespace platform

// What the excluded-apps editor does with its list of desktop ids, apart
// from its widgets. Pure; main thread only (the workspace is asked).
namespace ClipboardExcludedAppsRules {

// The list the editor edits, owned by its host: read, written whole, and
// told of changes made elsewhere (optional).
struct Binding final {
    std::function<std::vector<std::string>()> get;
    std::function<void(const std::vector<std::string>&)> set;
    std::function<platform::Subscription(std::function<void()>)> changes;
};

// The settings' clipboardExcludedBundleIDs: read from the current record,
// written by saving a copy of the whole record with only that field replaced.
Binding settingsBinding(SettingsManagerProtocol& settings);

// The name of an id as a function; the same rule for showing and sorting.
using NameLookup = std::function<std::string(const std::string& bundleID)>;

// The installed application's localized name, else the id itself (an app
// removed since it was excluded).
std::string name(const std::string& bundleID, const platform::Workspace& workspace);
NameLookup nameLookup(const platform::Workspace& workspace);

// The list after adding `chosen`: every id once (repeats already stored
// collapse too), sorted by name in code point order of the composed (NFC)
// names, case-sensitive and not localized, so "Zeta" comes before "alpha".
// Equal names keep no particular order; here they go by id.
std::vector<std::string> adding(const std::vector<std::string>& current,
                                const std::vector<std::string>& chosen, const NameLookup& name);
// The list without any element equal to `bundleID`, the rest in order.
std::vector<std::string> removing(const std::vector<std::string>& current, const std::string& bundleID);

// The picker's rows: the installed applications not yet in `excluded` whose
// name contains `query` ignoring case (all of them for a query of only
// spaces), sorted by name as a reader expects (ignoring case), then by id.
std::vector<platform::InstalledApplication> pickerRows(std::vector<platform::InstalledApplication> installed,
                                                       const std::vector<std::string>& excluded,
                                                       const std::string& query);

} // namespace ClipboardExcludedAppsRules
