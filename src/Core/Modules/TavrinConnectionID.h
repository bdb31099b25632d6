#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Platform/Expected.h"
#include "Platform/RawValues.h"

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

// The six automations between modules. The raw text of each is its case
// name, the key of the user's switch in the module layout.
enum class TavrinConnectionID {
    resourceAlert,
    cleanupSummary,
    diskLowSuggestion,
    focusQuiet,
    celebration,
    breakMusic
};

std::string_view rawValue(TavrinConnectionID id);

namespace TavrinConnectionIDs {

inline constexpr auto kRawValues = platform::rawValues<TavrinConnectionID>({
    {TavrinConnectionID::resourceAlert, "resourceAlert"},
    {TavrinConnectionID::cleanupSummary, "cleanupSummary"},
    {TavrinConnectionID::diskLowSuggestion, "diskLowSuggestion"},
    {TavrinConnectionID::focusQuiet, "focusQuiet"},
    {TavrinConnectionID::celebration, "celebration"},
    {TavrinConnectionID::breakMusic, "breakMusic"},
});
inline constexpr std::array<TavrinConnectionID, 6> allCases = kRawValues.allCases();

// Exact, case-sensitive match of the raw text.
std::optional<TavrinConnectionID> fromRaw(std::string_view raw);

// The module whose events trigger the connection, and the one that acts.
TavrinModuleID from(TavrinConnectionID id);
TavrinModuleID to(TavrinConnectionID id);
// The switch of a user who never moved it.
bool isOnByDefault(TavrinConnectionID id);

std::string_view titleKey(TavrinConnectionID id);
std::string_view descriptionKey(TavrinConnectionID id);
// In the application's current language; any thread.
std::string localizedTitle(TavrinConnectionID id);
std::string localizedDescription(TavrinConnectionID id);

// A connection id travels as its raw text; any other JSON value fails.
nlohmann::json toJSON(TavrinConnectionID id);
platform::Expected<TavrinConnectionID> fromJSON(const nlohmann::json& value);

} // namespace TavrinConnectionIDs
