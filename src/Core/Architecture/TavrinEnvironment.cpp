/*
 * Decides once, from a variable in the environment, whether this is a test run, and sends user
 * defaults and the data folder to separate places accordingly. Both do their setup lazily behind a
 * once_flag, so concurrent first calls wait for one of them to finish it, and the folder path no
 * longer changes afterwards.
 */
#include "Core/Architecture/TavrinEnvironment.h"

#include "Core/Architecture/TavrinLog.h"
#include "Platform/Files.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void stopWithoutPrivateTestFolder(const fs::path& wanted) {
    TavrinLog::app().fault(
        "No se pudo crear una carpeta de datos privada para las pruebas junto a %{public}s", wanted.string());
    std::fprintf(stderr,
                 "No se pudo crear una carpeta de datos privada para las pruebas junto a %s: "
                 "las pruebas no pueden seguir sin riesgo\n",
                 wanted.c_str());
    // Ends the process, so dataDirectory() never hands out a path after a refused test folder.
    std::abort();
}

} // namespace

// The presence of the variable decides; an empty value counts too.
TavrinEnvironment::TavrinEnvironment(platform::EnvironmentLookup environment,
                                     std::shared_ptr<platform::UserDefaultsProvider> defaults,
                                     std::shared_ptr<const platform::StandardPaths> paths)
    : isRunningTests_(environment(kTestDetectionVariable).has_value()), defaults_(std::move(defaults)),
      paths_(std::move(paths)) {}

std::shared_ptr<platform::UserDefaults> TavrinEnvironment::userDefaults() const {
    if (!isRunningTests_) {
        return defaults_->standard();
    }
    // Emptied a single time, so what one part of a test run stores stays readable by the next
    // caller.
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
            // The process number keeps parallel runs apart: process 4321 gets TavrinTests-4321.
            const std::string name = kTestDataFolderPrefix + std::to_string(platform::files::processId());
            // A shared temporary folder: never adopt a link or somebody else's folder.
            if (auto made = platform::files::makePrivateDirectory(temp, name)) {
                dataDirectory_ = std::move(*made);
                return;
            }
            // The only other name is the predictable one just refused, which
            // somebody else may hold: the stores would write into it.
            stopWithoutPrivateTestFolder(temp / name);
            return;
        }
        const fs::path support = paths_->applicationSupport();
        if (support.empty()) {
            // Without a support folder the data goes into the temporary one.
            dataDirectory_ =
                platform::files::makePrivateDirectory(temp, kDataFolderName).value_or(temp / kDataFolderName);
            return;
        }
        dataDirectory_ = support / kDataFolderName;
        std::error_code ec;
        fs::create_directories(dataDirectory_, ec);
        // Set even when the folder was already there, since create_directories leaves the mode of
        // an existing one alone.
        platform::files::setPermissions(dataDirectory_, 0700);
    });
    return dataDirectory_;
}
