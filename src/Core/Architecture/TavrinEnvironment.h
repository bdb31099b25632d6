#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Platform/StandardPaths.h"
#include "Platform/UserDefaults.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

// Whether the process is a test run, which user defaults to use and the data
// folder of the file-backed stores. Built once by the composition root
// (tests build their own); every member may be read from any thread.
class TavrinEnvironment final : public SharedInstance<TavrinEnvironment> {
public:
    static constexpr const char* kTestDetectionVariable = "XCTestConfigurationFilePath";
    static constexpr const char* kTestSuiteName = "com.tavrin.zodiz.tests";
    static constexpr const char* kDataFolderName = "Tavrin";
    static constexpr const char* kTestDataFolderPrefix = "TavrinTests-";

    TavrinEnvironment(platform::EnvironmentLookup environment,
                      std::shared_ptr<platform::UserDefaultsProvider> defaults,
                      std::shared_ptr<const platform::StandardPaths> paths);

    bool isRunningTests() const { return isRunningTests_; }

    // The standard user defaults, or under tests the suite
    // "com.tavrin.zodiz.tests", emptied once per process before first use.
    std::shared_ptr<platform::UserDefaults> userDefaults() const;

    // The standard user defaults for reading entries of older versions; none
    // under tests, which never touch the user's real defaults.
    std::shared_ptr<platform::UserDefaults> legacyStandardDefaults() const;

    // `$XDG_DATA_HOME/Tavrin` (0700), or under tests a private
    // "TavrinTests-<pid>" folder in the temporary folder. Created on first use.
    const std::filesystem::path& dataDirectory() const;

    const platform::StandardPaths& paths() const { return *paths_; }

private:
    bool isRunningTests_;
    std::shared_ptr<platform::UserDefaultsProvider> defaults_;
    std::shared_ptr<const platform::StandardPaths> paths_;
    mutable std::once_flag resetOnce_;
    mutable std::once_flag dataOnce_;
    mutable std::filesystem::path dataDirectory_;
};
