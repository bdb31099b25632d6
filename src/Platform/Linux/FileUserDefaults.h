#pragma once

#include "Platform/Clock.h"
#include "Platform/UserDefaults.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace platform {

namespace detail {
struct DefaultsRegistry;
}

// User defaults kept as one JSON file per suite, `<folder>/<suite>.json`,
// written atomically with 0600 on every change. Without a folder the suites
// live only in memory (tests). A file that does not parse is kept aside
// under a ".corrupt-" name and the suite starts empty.
class FileUserDefaultsProvider final : public UserDefaultsProvider {
public:
    FileUserDefaultsProvider(std::optional<std::filesystem::path> folder, std::string standardSuiteName,
                             const Clock* clock = nullptr);
    ~FileUserDefaultsProvider() override;

    std::shared_ptr<UserDefaults> standard() override;
    std::shared_ptr<UserDefaults> suite(std::string_view name) override;

    static bool isValidSuiteName(std::string_view name);

private:
    std::shared_ptr<detail::DefaultsRegistry> registry_;
};

} // namespace platform
