#pragma once

#include "CleanerTree.h"
#include "Features/Cleaner/Engine/CleanupScanner.h"
#include "Platform/Clock.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Support/FileTrees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <stop_token>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

// What the scanner's tests share: a home of their own and rules made to
// measure.
namespace tavrin::testing {

inline constexpr double kDay = 86'400;

inline CleanupPlace inHome(std::string path) {
    return CleanupPlace{CleanupBase::home, std::move(path)};
}

// A safe, preselected, regenerable rule, as the caches are.
inline CleanupRule rule(std::string id, CleanupTarget target,
                        CleanerCategory category = CleanerCategory::userCaches,
                        std::int64_t minimumBytes = 0) {
    CleanupRule made;
    made.id = std::move(id);
    made.category = category;
    made.target = std::move(target);
    made.risk = CleanupRisk::safe;
    made.preselected = true;
    made.regenerable = true;
    made.minimumBytes = minimumBytes;
    return made;
}

inline CleanupRule folderRule(const std::string& path,
                              CleanerCategory category = CleanerCategory::userCaches) {
    return rule(path, CleanupTargets::Folder{inHome(path)}, category);
}

// A scan of a home of its own, in a fresh temporary folder, as the desktop
// describes it with no settings of its own (the XDG defaults).
class ScanHome {
public:
    ScanHome()
        : paths(tavrin::testing::environmentWith({
              {"HOME", tree.home.string()},
              {"XDG_CONFIG_HOME", std::nullopt},
              {"XDG_CACHE_HOME", std::nullopt},
              {"XDG_DATA_HOME", std::nullopt},
              {"XDG_DOWNLOAD_DIR", std::nullopt},
              {"XDG_DOCUMENTS_DIR", std::nullopt},
              {"XDG_DESKTOP_DIR", std::nullopt},
              {"XDG_VIDEOS_DIR", std::nullopt},
              {"XDG_MUSIC_DIR", std::nullopt},
              {"XDG_PICTURES_DIR", std::nullopt},
          })) {
        inputs.now = std::floor(
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() -
            platform::kSecondsFrom1970To2001);
    }

    CleanupScanner scanner(CleanupScanner::SimulatorLister lister = {}) const {
        return CleanupScanner(CleanupPlaces::from(paths), CleanupSafetyPolicy::Places::of(paths), inputs,
                              {tree.fake, &walker, nullptr, stop.get_token()}, std::move(lister));
    }
    std::vector<CleanerItem> scan(const std::vector<CleanupRule>& rules) const {
        return scanner().scan(rules);
    }

    // Something at `relative` below home that takes real blocks.
    std::filesystem::path data(const std::string& relative, std::size_t bytes = 5000) const {
        const auto path = tree.home / relative;
        std::filesystem::create_directories(path.parent_path());
        writeBytes(path, bytes);
        return path;
    }
    // A project folder holding `names`: files, or folders with something in
    // them when the name ends with "/".
    void project(const std::string& folder, std::initializer_list<std::string> names) const {
        for (const auto& name : names) {
            if (name.ends_with("/")) {
                data(folder + "/" + name + "blob");
            } else {
                data(folder + "/" + name, 100);
            }
        }
    }
    // The file's content last changed `days` before the scan's `now`.
    void age(const std::filesystem::path& path, double days) const {
        const auto unix = static_cast<time_t>(inputs.now + platform::kSecondsFrom1970To2001 - days * kDay);
        const struct timespec times[2] = {{unix, 0}, {unix, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
    }

    // The items' paths below home, in the order given.
    std::vector<std::string> found(const std::vector<CleanerItem>& items) const {
        std::vector<std::string> relative;
        for (const auto& item : items) {
            relative.push_back(item.path.lexically_relative(tree.home).string());
        }
        return relative;
    }
    std::vector<std::string> foundSorted(const std::vector<CleanerItem>& items) const {
        auto relative = found(items);
        std::sort(relative.begin(), relative.end());
        return relative;
    }

    CleanerTree tree;
    platform::DescriptorFolderWalker walker;
    platform::XdgStandardPaths paths;
    CleanupScanner::Inputs inputs;
    std::stop_source stop;
};

class CleanupScannerTest : public ::testing::Test, public ScanHome {};

} // namespace tavrin::testing
