/*
 * Converts module ids to and from raw text and JSON through the header's one table, so both
 * directions agree.
 */
#include "Core/Modules/TavrinModuleID.h"

#include <nlohmann/json.hpp>
#include <string>

std::string_view rawValue(TavrinModuleID id) {
    return TavrinModuleIDs::kRawValues.rawValue(id);
}

namespace TavrinModuleIDs {

std::optional<TavrinModuleID> fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

nlohmann::json toJSON(TavrinModuleID id) {
    return std::string(rawValue(id));
}

platform::Expected<TavrinModuleID> fromJSON(const nlohmann::json& value) {
    if (!value.is_string()) {
        return platform::Error::withMessage("a module id is not a text");
    }
    // get_ref borrows the JSON value's own string, so the lookup copies nothing; it would throw on
    // a non-string, hence the check above.
    if (auto id = fromRaw(value.get_ref<const std::string&>())) {
        return *id;
    }
    return platform::Error::withMessage("\"" + value.get<std::string>() + "\" names no module");
}

} // namespace TavrinModuleIDs
