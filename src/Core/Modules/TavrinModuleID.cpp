#include "Core/Modules/TavrinModuleID.h"

#include <nlohmann/json.hpp>
#include <string>

std::string_view rawValue(TavrinModuleID id) {
    switch (id) {
    case TavrinModuleID::zodiz:
        return "zodiz";
    case TavrinModuleID::tray:
        return "tray";
    case TavrinModuleID::clipboard:
        return "clipboard";
    case TavrinModuleID::monitor:
        return "monitor";
    case TavrinModuleID::cleaner:
        return "cleaner";
    case TavrinModuleID::focus:
        return "focus";
    }
    return "zodiz";
}

namespace TavrinModuleIDs {

std::optional<TavrinModuleID> fromRaw(std::string_view raw) {
    for (const auto id : allCases) {
        if (rawValue(id) == raw) {
            return id;
        }
    }
    return std::nullopt;
}

nlohmann::json toJSON(TavrinModuleID id) {
    return std::string(rawValue(id));
}

platform::Expected<TavrinModuleID> fromJSON(const nlohmann::json& value) {
    if (!value.is_string()) {
        return platform::Error::withMessage("a module id is not a text");
    }
    if (auto id = fromRaw(value.get_ref<const std::string&>())) {
        return *id;
    }
    return platform::Error::withMessage("\"" + value.get<std::string>() + "\" names no module");
}

} // namespace TavrinModuleIDs
