/*
 * Gives cleaner tests a throwaway tree on the real disk: a home folder, a sibling folder outside
 * it, and helpers that fill them with folders, files and links. The policy it hands out looks at
 * that tree through the fake entries, which are built over the real ones.
 */
#pragma once

#include "Features/Cleaner/Engine/CleanupSafetyPolicy.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Testing/FakeFileEntries.h"
#include "Support/FoundationFixtures.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace tavrin::testing {

// A home folder and a folder outside it, side by side in a fresh temporary
// folder, with the real entries and the fake that sees through them.
class CleanerTree {
public:
    CleanerTree()
        : root(std::filesystem::canonical(dir_.path())), home(root / "home"), outside(root / "outside"),
          real(std::make_shared<platform::PosixFileEntries>()),
          fake(std::make_shared<platform::testing::FakeFileEntries>(*real)) {
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(outside);
    }

    std::filesystem::path folder(const std::string& relative) const {
        std::filesystem::create_directories(home / relative);
        return home / relative;
    }
    // Takes the path as given and creates missing parents. The default single byte keeps the file
    // from being empty.
    std::filesystem::path file(const std::filesystem::path& path, const std::string& bytes = "x") const {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << bytes;
        return path;
    }
    // A lone string literal lands here and is placed under home. With a second argument the
    // overload above is chosen, so that path must already be complete.
    std::filesystem::path file(const char* relative) const { return file(home / relative); }
    std::filesystem::path link(const std::filesystem::path& at, const std::filesystem::path& to) const {
        std::filesystem::create_directories(at.parent_path());
        std::filesystem::create_directory_symlink(to, at);
        return at;
    }

    CleanupSafetyPolicy policy(CleanupSafetyPolicy::Places places = {}) const {
        if (places.home.empty()) {
            places.home = home;
        }
        return CleanupSafetyPolicy(places, fake);
    }

private:
    // Declared before the public fields because members are initialised in declaration order and
    // root reads its path.
    TempDir dir_;

public:
    const std::filesystem::path root;
    const std::filesystem::path home;
    const std::filesystem::path outside;
    std::shared_ptr<platform::PosixFileEntries> real;
    std::shared_ptr<platform::testing::FakeFileEntries> fake;
};

} // namespace tavrin::testing
