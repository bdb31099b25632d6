#include "Core/Architecture/TavrinEnvironment.h"

#include "Core/Architecture/TavrinLog.h"
#include "Platform/Files.h"

#include <string>

namespace fs = std::filesystem;

TavrinEnvironment::TavrinEnvironment(platform::EnvironmentLookup environment,
                                     std::shared_ptr<platform::UserDefaultsProvider> defaults,
                                     std::shared_ptr<const platform::StandardPaths> paths)
    : isRunningTests_(environment(kTestDetectionVariable).has_value()), defaults_(std::move(defaults)),
      paths_(std::move(paths)) {}

std::shared_ptr<platform::UserDefaults> TavrinEnvironment::userDefaults() const {
    if (!isRunningTests_) {
        return defaults_->standard();
    }
    std::call_once(resetOnce_, [this] {
        if (auto suite = defaults_->suite(kTestSuiteName)) {
            suite->removePersistentDomain(kTestSuiteName);
        }
    });
    return defaults_->suite(kTestSuiteName);
}

std::shared_ptr<platform::UserDefaults> TavrinEnvironment::legacyStandardDefaults() const {
    if (isRunningTests_) {
        return nullptr;
    }
    return defaults_->standard();
}

const fs::path& TavrinEnvironment::dataDirectory() const {
    std::call_once(dataOnce_, [this] {
        const fs::path temp = paths_->temporary();
        if (isRunningTests_) {
            const std::string name = kTestDataFolderPrefix + std::to_string(platform::files::processId());
            // A shared temporary folder: never adopt a link or somebody else's folder.
            dataDirectory_ = platform::files::makePrivateDirectory(temp, name).value_or(temp / name);
            return;
        }
        const fs::path support = paths_->applicationSupport();
        if (support.empty()) {
            dataDirectory_ =
                platform::files::makePrivateDirectory(temp, kDataFolderName).value_or(temp / kDataFolderName);
            return;
        }
        dataDirectory_ = support / kDataFolderName;
        std::error_code ec;
        fs::create_directories(dataDirectory_, ec);
        platform::files::setPermissions(dataDirectory_, 0700);
    });
    return dataDirectory_;
}
