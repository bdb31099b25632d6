#pragma once

#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"
#include "Support/FileTrees.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace uninstallertest {

// A home of its own with the XDG folders at their defaults (the places as
// the environment gives them; the service passes them resolved), and the
// writers of what a test puts in it.
class UninstallerTestHome : public ::testing::Test {
protected:
    UninstallerTestHome()
        : root(std::filesystem::canonical(dir.path())), home(root / "home"),
          places(UninstallerPlaces::from(home, [](const std::string&) { return std::nullopt; })) {
        std::filesystem::create_directories(home);
    }

    std::filesystem::path folder(const std::filesystem::path& path) const {
        std::filesystem::create_directories(path);
        return path;
    }
    std::filesystem::path file(const std::filesystem::path& path, std::size_t bytes = 1) const {
        std::filesystem::create_directories(path.parent_path());
        tavrin::testing::writeBytes(path, bytes);
        return path;
    }
    std::filesystem::path link(const std::filesystem::path& at, const std::filesystem::path& to) const {
        std::filesystem::create_directories(at.parent_path());
        std::filesystem::create_symlink(to, at);
        return at;
    }

    tavrin::testing::TempDir dir;
    const std::filesystem::path root;
    const std::filesystem::path home;
    UninstallerPlaces places;
};

} // namespace uninstallertest
