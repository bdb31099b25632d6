#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Reads one environment variable; none when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process's real environment.
EnvironmentLookup processEnvironment();

enum class UserFolder { Desktop, Documents, Downloads, Music, Pictures, Movies };

// The standard folders of the user. Pure reads: nothing is created here.
class StandardPaths {
public:
    virtual ~StandardPaths() = default;
    virtual std::filesystem::path home() const = 0;
    // `Library/Preferences` of the original terms.
    virtual std::filesystem::path configHome() const = 0;
    // `Library/Application Support`.
    virtual std::filesystem::path applicationSupport() const = 0;
    // `Library/Caches`.
    virtual std::filesystem::path caches() const = 0;
    virtual std::filesystem::path temporary() const = 0;
    virtual std::filesystem::path userFolder(UserFolder folder) const = 0;
};

} // namespace platform
