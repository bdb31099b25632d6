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
// written compact and atomically with 0600 on every change; a file that is a
// link is written through to its target, and the link stays. Folders are
// created owner-only; existing ones keep their mode. Without a folder the
// suites live only in memory (tests).
//
// A file that cannot be read or decoded (unreadable, oversized, not a plain
// file, nested deeper than kStoredJSONDepthLimit) is kept aside under a
// ".corrupt-" name and the suite starts empty. A folder in its place is left
// alone, and the suite is then not saved for this run. Temporaries of saves
// that were killed midway are removed when the suite is opened.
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
