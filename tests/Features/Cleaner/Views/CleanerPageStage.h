#pragma once

#include "Core/SystemServices/QuickLookService.h"
#include "Features/Cleaner/Engine/CleanupFailureText.h"
#include "Features/Cleaner/Engine/TrashMover.h"
#include "Features/Cleaner/Models/CleanerItem.h"
#include "Features/Cleaner/Services/CleanerPageEnvironment.h"
#include "Features/Cleaner/Services/CleanerScanSummaryStore.h"
#include "Features/Cleaner/Services/CleanupAppCloser.h"
#include "Features/Cleaner/Services/DiskCleanerService.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeMountTable.h"
#include "Platform/Testing/FakePermissions.h"
#include "Platform/Testing/FakeProcessTable.h"
#include "Platform/Testing/FakeQuickLook.h"
#include "Platform/Testing/FakeTrash.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/EnglishTexts.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <QWidget>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace cleanerpagetest {

namespace fs = std::filesystem;

constexpr std::int64_t kMB = 1048576;

// Writes `bytes` of filler into `path`, making its folders.
inline void writeBytes(const fs::path& path, std::int64_t bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const std::string block(64 * 1024, 'x');
    for (std::int64_t written = 0; written < bytes; written += static_cast<std::int64_t>(block.size())) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
}

// What the cleaner's hub page tests share: the Qt application, a manual
// clock and run loop for frames and timers, the English tables, a home of
// the test's own with the real cleaner service over it (real scanner and
// executor on the real file system; background work and the main loop under
// the test's hand; a Trash that renames into a folder of the test), the
// desktop's fakes behind the page environment, and a hub-like host (light
// theme unless a test sets another) to put a view in.
//
// A scan is `cleaner.scanForCleanableItems()` (or a click on the view's
// scan button) followed by `settle()`; `settle()` runs background work and
// what it posts back until both are idle.
struct CleanerPageStage {
    CleanerPageStage()
        : home(fs::canonical(dir.path()) / "home"), trashFolder(fs::canonical(dir.path()) / "trash"),
          paths(tavrin::testing::environmentWith({{"HOME", home.string()},
                                                  {"XDG_CACHE_HOME", std::nullopt},
                                                  {"XDG_DATA_HOME", std::nullopt},
                                                  {"XDG_CONFIG_HOME", std::nullopt},
                                                  {"XDG_DOWNLOAD_DIR", std::nullopt},
                                                  {"XDG_DOCUMENTS_DIR", std::nullopt},
                                                  {"XDG_DESKTOP_DIR", std::nullopt},
                                                  {"XDG_VIDEOS_DIR", std::nullopt}})),
          entries(std::make_shared<platform::PosixFileEntries>()),
          summaries(home / ".local/share/Tavrin", {background, loop, clock}), trash(trashFolder),
          quickLookService(quickLook, loop),
          cleaner(DiskCleanerService::Dependencies{
              .runLoop = loop,
              .background = background,
              .clock = clock,
              .paths = paths,
              .settings = settings,
              .summaries = summaries,
              .runningAppIDs = [this] { return CleanupAppCloser::runningOwnerIDs(processes); },
              .scanning = {.entries = entries, .walker = &walker, .launcher = nullptr, .cancel = {}},
              .cleaning = {.entries = entries, .launcher = nullptr},
              // The system mover refuses in every test run: this one
              // hands the move to the test's own Trash.
              .trash = TrashMover{[this](const fs::path& path) -> TrashMover::MoveResult {
                  auto moved = trash.moveToTrash(path);
                  if (!moved) {
                      return CleanupFailureText::ofTrash(moved.error());
                  }
                  return std::optional<fs::path>(std::move(moved.value()));
              }},
              .cleanupFinished = {},
              .simulatorLister = [] { return std::vector<UnavailableSimulator>{}; },
              .deleteSimulator = [](const std::string&) -> std::optional<std::string> {
                  return std::nullopt;
              },
          }),
          environment(CleanerPageEnvironment::Parts{
              .runLoop = loop,
              .background = background,
              .clock = clock,
              .processes = processes,
              .workspace = workspace,
              .mounts = mounts,
              .permissions = permissions,
              .defaults = *testEnvironment.environment().userDefaults(),
              .quickLook = quickLookService,
          }) {
        fs::create_directories(home / "Downloads");
        fs::create_directories(home / ".local/share/Trash/files");
        fs::create_directories(home / ".local/share/Trash/info");
        fs::create_directories(trashFolder);
        // An hour ahead, so files the test writes count as already there.
        clock.setNow(static_cast<double>(std::time(nullptr)) - 978307200.0 + 3600.0);
        permissions.setFullDiskAccess(true);
        setTheme(TavrinTheme::light());
        host.setAutoFillBackground(true);
    }

    void setTheme(const TavrinTheme& theme) {
        ViewEnvironment::setTheme(&host, theme);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, toQColor(theme.window()));
        host.setPalette(palette);
    }

    // Runs the background work and what it posts back until both are idle.
    void settle() {
        for (int round = 0; round < 40 && (background.pending() > 0 || loop.pendingPostCount() > 0);
             ++round) {
            background.runAll();
            loop.runPending();
        }
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    }

    // A browser cache (3 MB), an application's cache (2 MB), a disk image
    // in Downloads (2 MB) and a file in the Trash (2 MB): one item of each of
    // the browser, user-cache, disk-image and Trash categories.
    void seedHome() {
        writeBytes(home / ".cache/mozilla/firefox/profile.default/cache2/entries/blob", 3 * kMB);
        writeBytes(home / ".cache/some-app/data.bin", 2 * kMB);
        writeBytes(home / "Downloads/installer.iso", 2 * kMB);
        writeBytes(home / ".local/share/Trash/files/old.bin", 2 * kMB);
    }

    QApplication& app = tavrin::testing::qtTestApp();
    tavrin::testing::TempDir dir;
    tavrin::testing::TestEnvironment testEnvironment;
    fs::path home;
    fs::path trashFolder;
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background;
    Installation timing = ViewTiming::install(loop, clock);
    tavrin::testing::EnglishTexts texts;
    platform::XdgStandardPaths paths;
    std::shared_ptr<platform::PosixFileEntries> entries;
    platform::DescriptorFolderWalker walker;
    tavrin::testing::InMemorySettings settings;
    CleanerScanSummaryStore summaries;
    platform::testing::FakeTrash trash;
    platform::testing::FakeProcessTable processes;
    platform::testing::FakeWorkspace workspace;
    platform::testing::FakeMountTable mounts;
    platform::testing::FakePermissions permissions;
    platform::testing::FakeQuickLook quickLook;
    QuickLookService quickLookService;
    DiskCleanerService cleaner;
    CleanerPageEnvironment environment;
    QWidget host;
};

// A found item of the test's own making, for a view shown over a service
// whose finds the test sets (`cleaner.foundItems().set(...)`) where a real
// scan cannot give the case (an owner application, an old date).
inline CleanerItem item(std::string id, CleanerCategory category, std::int64_t bytes, bool selected = true,
                        CleanupRisk risk = CleanupRisk::safe, fs::path path = {}) {
    if (path.empty()) {
        path = "/nowhere/" + id;
    }
    return CleanerItem(id, id, std::nullopt, {}, path, bytes, category, selected, std::nullopt, risk, true,
                       false, std::nullopt, {}, {});
}

} // namespace cleanerpagetest
