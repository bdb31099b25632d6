#pragma once

#include "Core/Architecture/TavrinEnvironment.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/XdgStandardPaths.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrin::testing {

// A fresh folder inside the test process's private temporary folder,
// removed when the object goes away.
class TempDir final {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The names of the entries in `dir`, sorted: what a test that sets files
// aside or sweeps them compares.
std::vector<std::string> namesIn(const std::filesystem::path& dir);

// The process environment with some variables replaced (an empty optional
// removes one).
platform::EnvironmentLookup environmentWith(std::map<std::string, std::optional<std::string>> overrides);

// A run environment for one test: its own user defaults (in memory unless a
// folder is given) and the sandboxed XDG folders. It is installed as the
// shared environment while it lives.
class TestEnvironment final {
public:
    explicit TestEnvironment(bool runningTests = true,
                             std::optional<std::filesystem::path> defaultsFolder = std::nullopt);

    TavrinEnvironment& environment() { return *environment_; }
    platform::FileUserDefaultsProvider& defaults() { return *defaults_; }
    std::shared_ptr<platform::FileUserDefaultsProvider> defaultsProvider() { return defaults_; }

private:
    std::shared_ptr<platform::FileUserDefaultsProvider> defaults_;
    std::shared_ptr<platform::XdgStandardPaths> paths_;
    std::unique_ptr<TavrinEnvironment> environment_;
    Installation installed_;
};

} // namespace tavrin::testing
