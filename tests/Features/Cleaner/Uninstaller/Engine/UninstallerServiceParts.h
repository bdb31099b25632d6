#pragma once

#include "Features/Cleaner/Engine/TrashMover.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallerService.h"
#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Testing/FakeApplicationPackages.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeMountTable.h"
#include "Platform/Testing/FakeProcessTable.h"
#include "Platform/Testing/FakeTrash.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/EnglishTexts.h"
#include "Support/FileTrees.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace uninstallertest {

inline constexpr const char* kTool = "org.example.Tool";
inline constexpr const char* kMaps = "org.example.Maps";
inline constexpr const char* kGone = "net.gone.Old";
inline constexpr const char* kLost = "com.lost.Thing";

// A file with an AppImage's magic (ELF, then "AI" and type 2) and a body.
inline void writeAppImage(const std::filesystem::path& path, std::size_t bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::string content = "\x7f"
                          "ELF";
    content.resize(8, '\0');
    content += "AI\x02";
    content.resize(bytes, 'x');
    std::ofstream(path, std::ios::binary) << content;
}

inline void writeIn(const std::filesystem::path& folder, const std::string& name, std::size_t bytes) {
    std::filesystem::create_directories(folder);
    tavrin::testing::writeBytes(folder / name, bytes);
}

// What the uninstaller service runs over in a test: a home of the test's
// own with the XDG folders at their defaults and no system installation, the
// real file entries and walker, the packages, the Trash (a folder of the
// test's), the process table and the desktop faked, and the background work
// and the main loop under the test's hand. English texts.
struct UninstallerServiceParts {
    UninstallerServiceParts() {
        places.systemFlatpak = home / "system-flatpak";
        std::filesystem::create_directories(trashFiles);
    }

    // The system mover refuses in every test run: this one hands moves and
    // restores to the test's own Trash.
    TrashMover trashMover() {
        return TrashMover{
            .moveItem = [this](const std::filesystem::path& path) -> TrashMover::MoveResult {
                auto moved = trash.moveToTrash(path);
                if (!moved) {
                    return std::string("trash refused");
                }
                return std::optional<std::filesystem::path>(moved.value());
            },
            .restoreItem = [this](const std::filesystem::path& inTrash, const std::filesystem::path& original)
                -> platform::Expected<void, std::string> {
                if (!trash.restore(inTrash, original)) {
                    return std::string("restore refused");
                }
                return {};
            }};
    }

    AppUninstallerService::Dependencies
    dependencies(std::function<void(std::function<void()>)> scanFinished = {}) {
        return AppUninstallerService::Dependencies{
            .runLoop = runLoop,
            .background = background,
            .clock = clock,
            .settings = settings,
            .entries = entries,
            .walker = walker,
            .packages = packages,
            .mounts = mounts,
            .processes = processes,
            .workspace = workspace,
            .trash = trashMover(),
            .places = places,
            .applicationFolders = std::nullopt,
            .scanFinished = std::move(scanFinished),
        };
    }

    // Runs the background work and what it posts back until both are idle.
    void settleService() {
        for (int round = 0; round < 60 && (background.pending() > 0 || runLoop.pendingPostCount() > 0);
             ++round) {
            background.runAll();
            runLoop.runPending();
        }
    }

    tavrin::testing::EnglishTexts texts;
    tavrin::testing::TempDir dir;
    std::filesystem::path home = std::filesystem::canonical(dir.path()) / "home";
    UninstallerPlaces places = UninstallerPlaces::from(
        home, [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    std::filesystem::path trashFiles = places.dataHome / "Trash" / "files";
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop runLoop{&clock};
    platform::testing::FakeBackground background;
    tavrin::testing::InMemorySettings settings;
    platform::PosixFileEntries entries;
    platform::DescriptorFolderWalker walker;
    platform::testing::FakeApplicationPackages packages;
    platform::testing::FakeMountTable mounts;
    platform::testing::FakeProcessTable processes;
    platform::testing::FakeWorkspace workspace;
    platform::testing::FakeTrash trash{trashFiles};
};

} // namespace uninstallertest
