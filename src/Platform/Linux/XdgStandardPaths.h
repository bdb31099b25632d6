#pragma once

#include "Platform/StandardPaths.h"

#include <map>
#include <string_view>

namespace platform {

// The XDG base directories and user folders, read from the given environment
// and from `$XDG_CONFIG_HOME/user-dirs.dirs`.
class XdgStandardPaths final : public StandardPaths {
public:
    explicit XdgStandardPaths(EnvironmentLookup env);

    std::filesystem::path home() const override;
    std::filesystem::path configHome() const override;
    std::filesystem::path applicationSupport() const override;
    std::filesystem::path caches() const override;
    std::filesystem::path temporary() const override;
    std::filesystem::path userFolder(UserFolder folder) const override;
    // Where state that outlives a run but is no document belongs.
    std::filesystem::path stateHome() const;

    // Parses the text of a user-dirs.dirs file into its variables, with
    // "$HOME" expanded to `home`. Lines it does not understand are skipped.
    static std::map<std::string, std::filesystem::path> parseUserDirs(std::string_view text,
                                                                      const std::filesystem::path& home);

private:
    std::filesystem::path baseDir(const char* variable, const char* fallback) const;
    EnvironmentLookup env_;
};

} // namespace platform
