#pragma once

#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Extra cache folders of a few well-known applications, at their places on
// this desktop (native and sandboxed). Built once; any thread.
namespace AppCacheCatalog {
// Where a row's path starts.
enum class Base : std::uint8_t { configHome, cacheHome, dataHome, sandbox };
struct Row final {
    Base base = Base::cacheHome;
    // May hold "{profile}".
    std::string path;
    std::string titleKey;
    friend bool operator==(const Row&, const Row&) = default;
};
struct Entry final {
    std::vector<Row> paths;
    std::optional<std::string> tipKey;
};
// Keyed by exact identifier.
const std::map<std::string, Entry, std::less<>>& entries();
} // namespace AppCacheCatalog
