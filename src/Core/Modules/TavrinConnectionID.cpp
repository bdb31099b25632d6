/*
 * Answers questions about a connection from one constant table: the modules it joins, its default
 * and its text keys. The accessors go through row(), while conversion to and from text uses a
 * separate table of raw values. In JSON a connection is its raw text.
 */
#include "Core/Modules/TavrinConnectionID.h"

#include "Core/Localization/Loc.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// The registry requires both from and to to be active before it offers the connection. The key
// views do not own their text, which must last as long as the table.
struct ConnectionRow {
    TavrinConnectionID id;
    TavrinModuleID from;
    TavrinModuleID to;
    bool isOnByDefault;
    std::string_view titleKey;
    std::string_view descriptionKey;
};

using M = TavrinModuleID;
using C = TavrinConnectionID;

// Rows follow the order of allCases, which the assertion below compares id by id. The
// diskLowSuggestion row, for example, joins monitor to cleaner and starts switched off.
constexpr std::array<ConnectionRow, 6> kRows{{
    {C::resourceAlert, M::monitor, M::zodiz, true, locKey("connection.resourceAlert.title"),
     locKey("connection.resourceAlert.desc")},
    {C::cleanupSummary, M::cleaner, M::zodiz, true, locKey("connection.cleanupSummary.title"),
     locKey("connection.cleanupSummary.desc")},
    {C::diskLowSuggestion, M::monitor, M::cleaner, false, locKey("connection.diskLowSuggestion.title"),
     locKey("connection.diskLowSuggestion.desc")},
    {C::focusQuiet, M::focus, M::zodiz, true, locKey("connection.focusQuiet.title"),
     locKey("connection.focusQuiet.desc")},
    {C::celebration, M::focus, M::zodiz, true, locKey("connection.celebration.title"),
     locKey("connection.celebration.desc")},
    {C::breakMusic, M::focus, M::zodiz, false, locKey("connection.breakMusic.title"),
     locKey("connection.breakMusic.desc")},
}};
// A connection missing here would silently take the first row's modules and texts.
static_assert(std::ranges::equal(kRows, TavrinConnectionIDs::allCases, {}, &ConnectionRow::id));

const ConnectionRow& row(TavrinConnectionID id) {
    for (const auto& entry : kRows) {
        if (entry.id == id) {
            return entry;
        }
    }
    // Not reached for an id in allCases, since the assertion gives each of those a row.
    return kRows.front();
}

} // namespace

std::string_view rawValue(TavrinConnectionID id) {
    return TavrinConnectionIDs::kRawValues.rawValue(id);
}

namespace TavrinConnectionIDs {

std::optional<TavrinConnectionID> fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

TavrinModuleID from(TavrinConnectionID id) {
    return row(id).from;
}
TavrinModuleID to(TavrinConnectionID id) {
    return row(id).to;
}
bool isOnByDefault(TavrinConnectionID id) {
    return row(id).isOnByDefault;
}
std::string_view titleKey(TavrinConnectionID id) {
    return row(id).titleKey;
}
std::string_view descriptionKey(TavrinConnectionID id) {
    return row(id).descriptionKey;
}
std::string localizedTitle(TavrinConnectionID id) {
    return loc(titleKey(id));
}
std::string localizedDescription(TavrinConnectionID id) {
    return loc(descriptionKey(id));
}

// Changing a raw value would make fromJSON() reject text written earlier.
nlohmann::json toJSON(TavrinConnectionID id) {
    return std::string(rawValue(id));
}

platform::Expected<TavrinConnectionID> fromJSON(const nlohmann::json& value) {
    // get_ref() throws on a value of another type, so a number or null is turned into an error
    // here first.
    if (!value.is_string()) {
        return platform::Error::withMessage("a connection id is not a text");
    }
    if (auto id = fromRaw(value.get_ref<const std::string&>())) {
        return *id;
    }
    return platform::Error::withMessage("\"" + value.get<std::string>() + "\" names no connection");
}

} // namespace TavrinConnectionIDs
