#pragma once

#include "Core/Modules/TavrinConnectionID.h"
#include "Core/Modules/TavrinModuleID.h"
#include "Platform/Expected.h"

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

// One module's persisted state. Both flags are always given: a module without
// an entry in the layout reads as (false, false), never as a default record.
struct ModuleStateRecord {
    ModuleStateRecord(bool active, bool introSeen) : active(active), introSeen(introSeen) {}

    bool active;
    bool introSeen;

    friend bool operator==(const ModuleStateRecord&, const ModuleStateRecord&) = default;

    // Reading is lenient per flag: only a JSON true reads as true. Fails only
    // when the value is not an object.
    static platform::Expected<ModuleStateRecord> fromJSON(const nlohmann::json& value);
    nlohmann::json toJSON() const;
};

// What the user chose about the modules: which are on and have shown their
// intro, which notch pages are hidden, and the explicit switch of each
// connection. A plain value kept inside the settings record.
//
// Keys are the raw texts of the module, page and connection identifiers,
// compared exactly. Unknown keys are carried along untouched so that a newer
// version's entries survive a round trip through this one.
struct TavrinModuleLayout {
    using ModuleMap = std::map<std::string, ModuleStateRecord, std::less<>>;
    using ConnectionMap = std::map<std::string, bool, std::less<>>;

    // The page list is stored sorted; duplicates stay until setPage runs.
    TavrinModuleLayout(ModuleMap modules, std::vector<std::string> hiddenZodizPages,
                       ConnectionMap connections);

    ModuleMap modules;
    std::vector<std::string> hiddenZodizPages;
    ConnectionMap connections;

    friend bool operator==(const TavrinModuleLayout&, const TavrinModuleLayout&) = default;

    // The record stored for the module, or (false, false) without one.
    ModuleStateRecord record(TavrinModuleID id) const { return record(rawValue(id)); }
    ModuleStateRecord record(std::string_view moduleID) const;
    void setRecord(ModuleStateRecord record, TavrinModuleID id) { setRecord(record, rawValue(id)); }
    void setRecord(ModuleStateRecord record, std::string_view moduleID);

    bool isPageHidden(std::string_view pageKey) const;
    // Adds or removes the key; the list comes out distinct and sorted.
    void setPage(std::string_view pageKey, bool hidden);

    // The explicit switch when one is stored (even if it equals the default),
    // else the connection's default.
    bool isConnectionOn(TavrinConnectionID id) const {
        return isConnectionOn(rawValue(id), TavrinConnectionIDs::isOnByDefault(id));
    }
    bool isConnectionOn(std::string_view connectionID, bool isOnByDefault) const;
    // Stores the switch explicitly, also when it equals the default.
    void setConnection(TavrinConnectionID id, bool on) { setConnection(rawValue(id), on); }
    void setConnection(std::string_view connectionID, bool on);

    // Missing or null members read as empty; a malformed member fails the
    // whole layout. Members other than the three are dropped.
    static platform::Expected<TavrinModuleLayout> fromJSON(const nlohmann::json& value);
    // Always writes all three members, empty ones included.
    nlohmann::json toJSON() const;
};
