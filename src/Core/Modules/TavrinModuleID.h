#pragma once

#include "Platform/Expected.h"
#include "Platform/RawValues.h"

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

// The six modules, in the one order in which they are always listed and
// walked. The raw text of each is its case name and is what the module
// layout is keyed by, so it never changes.
enum class TavrinModuleID { zodiz, tray, clipboard, monitor, cleaner, focus };

std::string_view rawValue(TavrinModuleID id);

namespace TavrinModuleIDs {

inline constexpr auto kRawValues = platform::rawValues<TavrinModuleID>({
    {TavrinModuleID::zodiz, "zodiz"},
    {TavrinModuleID::tray, "tray"},
    {TavrinModuleID::clipboard, "clipboard"},
    {TavrinModuleID::monitor, "monitor"},
    {TavrinModuleID::cleaner, "cleaner"},
    {TavrinModuleID::focus, "focus"},
});
inline constexpr std::array<TavrinModuleID, 6> allCases = kRawValues.allCases();

// Exact, case-sensitive match of the raw text.
std::optional<TavrinModuleID> fromRaw(std::string_view raw);

// A module id travels as its raw text; any other JSON value fails.
nlohmann::json toJSON(TavrinModuleID id);
platform::Expected<TavrinModuleID> fromJSON(const nlohmann::json& value);

} // namespace TavrinModuleIDs
