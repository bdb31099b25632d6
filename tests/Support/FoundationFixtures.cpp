/*
 * Gives a test its own folder, environment variables and shared environment, and clears the folder
 * away afterwards. TestEnvironment builds its variable lookup with environmentWith, which answers
 * from the overrides first and from the process second.
 */
#include "Support/FoundationFixtures.h"

#include "Platform/Files.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace tavrin::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp overwrites the six X in place, so the pattern must be a writable string, and it
    // holds the real name afterwards.
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/case-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    // A directory iterator gives no fixed order, so comparisons would vary without the sort.
    std::sort(names.begin(), names.end());
    return names;
}

TempDir::~TempDir() {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A test may have left a folder with mode 000. Its rights are restored before the
        // increment tries to enter it. Links are passed over, since changing their permissions
        // would change the target, perhaps outside this folder.
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

platform::EnvironmentLookup environmentWith(std::map<std::string, std::optional<std::string>> overrides) {
    return [overrides = std::move(overrides)](const std::string& name) -> std::optional<std::string> {
        // An override holding an empty optional is returned as it is, which hides a variable the
        // process does have set.
        if (auto it = overrides.find(name); it != overrides.end()) {
            return it->second;
        }
        return platform::files::environmentValue(name);
    };
}

TestEnvironment::TestEnvironment(bool runningTests, std::optional<fs::path> defaultsFolder)
    : defaults_(std::make_shared<platform::FileUserDefaultsProvider>(std::move(defaultsFolder),
                                                                     "com.tavrin.zodiz")),
      paths_(std::make_shared<platform::XdgStandardPaths>(platform::processEnvironment())) {
    std::map<std::string, std::optional<std::string>> overrides;
    // True sets the variable to an empty string; false removes it, even when the process running
    // the tests has it.
    overrides[TavrinEnvironment::kTestDetectionVariable] =
        runningTests ? std::optional<std::string>("") : std::nullopt;
    environment_ = std::make_unique<TavrinEnvironment>(environmentWith(overrides), defaults_, paths_);
    installed_ = TavrinEnvironment::install(*environment_);
}

} // namespace tavrin::testing
