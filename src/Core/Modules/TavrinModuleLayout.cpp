/*
 * Implements lookup, change and JSON conversion for the module layout value. Lookups fall back to
 * a fixed or given default when no entry is stored, while the setters write an explicit entry. The
 * constructor sorts the page list, and setPage rebuilds it in the same order. Reading JSON
 * collects the three members in locals and builds the layout only at the end, so a failure never
 * yields a half-filled one.
 */
#include "Core/Modules/TavrinModuleLayout.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

using nlohmann::json;
using platform::Error;
using platform::Expected;

namespace {

// Checks the type before get, so a missing key or a wrong type reads as false instead of throwing:
// {"active": 1} gives false.
bool readFlag(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

Expected<ModuleStateRecord> ModuleStateRecord::fromJSON(const json& value) {
    if (!value.is_object()) {
        return Error::withMessage("a module record is not an object");
    }
    // Other members of the object are not read, so a record written back holds just these two
    // flags.
    return ModuleStateRecord(readFlag(value, "active"), readFlag(value, "introSeen"));
}

json ModuleStateRecord::toJSON() const {
    // The JSON library turns a list of pairs that each start with a string into an object, not an
    // array.
    return json{{"active", active}, {"introSeen", introSeen}};
}

// In the body the plain name hiddenZodizPages means the parameter, already moved from, so the sort
// must go through this->. Because of the sort, layouts built from ["b","a"] and ["a","b"] compare
// equal, whereas ["a","a"] and ["a"] still differ.
TavrinModuleLayout::TavrinModuleLayout(ModuleMap modules, std::vector<std::string> hiddenZodizPages,
                                       ConnectionMap connections)
    : modules(std::move(modules)), hiddenZodizPages(std::move(hiddenZodizPages)),
      connections(std::move(connections)) {
    // std::string orders by unsigned bytes, which for UTF-8 is code point order.
    std::sort(this->hiddenZodizPages.begin(), this->hiddenZodizPages.end());
}

ModuleStateRecord TavrinModuleLayout::record(std::string_view moduleID) const {
    if (const auto it = modules.find(moduleID); it != modules.end()) {
        return it->second;
    }
    return ModuleStateRecord(false, false);
}

void TavrinModuleLayout::setRecord(ModuleStateRecord record, std::string_view moduleID) {
    // ModuleStateRecord has no default constructor, so operator[] on the map would not compile;
    // this call adds or replaces without needing one.
    modules.insert_or_assign(std::string(moduleID), record);
}

bool TavrinModuleLayout::isPageHidden(std::string_view pageKey) const {
    // A linear search does not depend on the order, so it also holds after the public list was
    // changed directly.
    return std::find(hiddenZodizPages.begin(), hiddenZodizPages.end(), pageKey) != hiddenZodizPages.end();
}

void TavrinModuleLayout::setPage(std::string_view pageKey, bool hidden) {
    // Going through a set sorts and removes duplicates even when the key itself changes nothing.
    // From ["a","b","b"], hiding "c" gives ["a","b","c"], and showing "b" gives ["a"].
    std::set<std::string, std::less<>> keys(hiddenZodizPages.begin(), hiddenZodizPages.end());
    if (hidden) {
        keys.emplace(pageKey);
    } else if (const auto it = keys.find(pageKey); it != keys.end()) {
        keys.erase(it);
    }
    hiddenZodizPages.assign(keys.begin(), keys.end());
}

bool TavrinModuleLayout::isConnectionOn(std::string_view connectionID, bool isOnByDefault) const {
    if (const auto it = connections.find(connectionID); it != connections.end()) {
        return it->second;
    }
    return isOnByDefault;
}

void TavrinModuleLayout::setConnection(std::string_view connectionID, bool on) {
    connections.insert_or_assign(std::string(connectionID), on);
}

Expected<TavrinModuleLayout> TavrinModuleLayout::fromJSON(const json& value) {
    if (!value.is_object()) {
        return Error::withMessage("the module layout is not an object");
    }

    ModuleMap modules;
    if (const auto it = value.find("modules"); it != value.end() && !it->is_null()) {
        if (!it->is_object()) {
            return Error::withMessage("\"modules\" is not an object");
        }
        for (const auto& [id, entry] : it->items()) {
            auto record = ModuleStateRecord::fromJSON(entry);
            if (!record) {
                // The id goes in front of the inner message, for example: module "tray": a module
                // record is not an object.
                return Error::withMessage("module \"" + id + "\": " + record.error().message);
            }
            modules.insert_or_assign(id, *record);
        }
    }

    std::vector<std::string> pages;
    if (const auto it = value.find("hiddenZodizPages"); it != value.end() && !it->is_null()) {
        if (!it->is_array()) {
            return Error::withMessage("\"hiddenZodizPages\" is not an array");
        }
        for (const auto& page : *it) {
            if (!page.is_string()) {
                return Error::withMessage("\"hiddenZodizPages\" holds a value that is not a text");
            }
            pages.push_back(page.get<std::string>());
        }
    }

    ConnectionMap connections;
    if (const auto it = value.find("connections"); it != value.end() && !it->is_null()) {
        if (!it->is_object()) {
            return Error::withMessage("\"connections\" is not an object");
        }
        for (const auto& [id, on] : it->items()) {
            if (!on.is_boolean()) {
                return Error::withMessage("connection \"" + id + "\" is not true or false");
            }
            connections.insert_or_assign(id, on.get<bool>());
        }
    }

    return TavrinModuleLayout(std::move(modules), std::move(pages), std::move(connections));
}

json TavrinModuleLayout::toJSON() const {
    // Each of these starts as an explicit object because a default json is null: with no entries
    // the loops add nothing, and the member must still be written as {}.
    json out = json::object();
    json moduleObject = json::object();
    for (const auto& [id, record] : modules) {
        moduleObject[id] = record.toJSON();
    }
    json connectionObject = json::object();
    for (const auto& [id, on] : connections) {
        connectionObject[id] = on;
    }
    out["modules"] = std::move(moduleObject);
    out["hiddenZodizPages"] = hiddenZodizPages;
    out["connections"] = std::move(connectionObject);
    return out;
}
