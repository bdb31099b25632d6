#pragma once

#include "Core/SystemServices/QuickLookService.h"
#include "Features/Cleaner/Engine/TrashMover.h"
#include "Features/Cleaner/Services/CleanerPageEnvironment.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallerService.h"
#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Testing/FakeApplicationPackages.h"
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
#include "Support/FileTrees.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace uninstallerviewtest {

namespace fs = std::filesystem;
using platform::ApplicationPackage;

inline constexpr const char* kTool = "org.example.Tool";
inline constexpr const char* kMaps = "org.example.Maps";
inline constexpr const char* kGone = "net.gone.Old";
inline constexpr const char* kLost = "com.lost.Thing";

// A file with an AppImage's magic (ELF, then "AI" and type 2) and a body.
inline void writeAppImage(const fs::path& path, std::size_t bytes) {
    fs::create_directories(path.parent_path());
    std::string content = "\x7f"
                          "ELF";
    content.resize(8, '\0');
    content += "AI\x02";
    content.resize(bytes, 'x');
    std::ofstream(path, std::ios::binary) << content;
}

inline void writeIn(const fs::path& folder, const std::string& name, std::size_t bytes) {
    fs::create_directories(folder);
    tavrin::testing::writeBytes(folder / name, bytes);
}

// What the uninstaller screen's tests share: the Qt application, the English
// tables, a home of the test's own with an AppImage ("Tool", its desktop
// entry and leftovers), a user Flatpak ("Maps", its sandbox and settings) and
// the leftovers of two applications that are gone; the real service over it
// (real file entries and walker; the packages, the Trash, the process table
// and the desktop faked; background work and the main loop under the test's
// hand), and a hub-like host (light unless a test sets another).
struct UninstallerViewStage {
    UninstallerViewStage() {
        places.systemFlatpak = home / "system-flatpak";
        fs::create_directories(trashFiles);
        toolFile = home / "Applications" / "Tool-1.2.AppImage";
        writeAppImage(toolFile, 40000);
        toolEntry = places.dataHome / "applications" / "org.example.Tool.desktop";
        fs::create_directories(toolEntry.parent_path());
        std::ofstream(toolEntry) << "[Desktop Entry]\nType=Application\nName=Tool\nExec=" << toolFile.string()
                                 << "\n";
        toolPackage = ApplicationPackage{ApplicationPackage::Kind::appImage,
                                         kTool,
                                         "Tool",
                                         "1.2",
                                         toolFile,
                                         toolFile,
                                         toolEntry,
                                         "",
                                         {toolEntry}};
        writeIn(places.configHome / kTool, "settings.ini", 3000);
        writeIn(places.cacheHome / kTool, "blob", 30000);
        writeIn(places.stateHome / kTool, "state", 4000);

        mapsDeploy = places.dataHome / "flatpak" / "app" / kMaps;
        writeIn(mapsDeploy / "current" / "active" / "files" / "bin", "maps", 50000);
        mapsPackage =
            ApplicationPackage{ApplicationPackage::Kind::flatpakUser, kMaps,        "Maps", "3.0", mapsDeploy,
                               mapsDeploy / "current" / "active",     std::nullopt, "",     {}};
        writeIn(places.sandboxes() / kMaps / "data", "tiles", 20000);
        writeIn(places.configHome / kMaps, "maps.conf", 2000);

        writeIn(places.sandboxes() / kGone / "data", "big", 600000);
        writeIn(places.cacheHome / kGone, "small", 5000);
        writeIn(places.configHome / kLost, "lost.conf", 8000);
        packages.setPackages({toolPackage, mapsPackage});

        setTheme(TavrinTheme::light());
        host.setAutoFillBackground(true);
        ViewEnvironment::setIsWindow(&host, true);
        column->setContentsMargins(0, 0, 0, 0);
    }

    void setTheme(const TavrinTheme& theme) {
        ViewEnvironment::setTheme(&host, theme);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, toQColor(theme.window()));
        host.setPalette(palette);
    }

    // Shows `view` alone in the host, as a window the offscreen platform
    // maps, so that the pointer and the keyboard reach it.
    void show(QWidget* view, QSize size = {1100, 680}) {
        column->addWidget(view);
        host.resize(size);
        host.show();
        host.activateWindow();
        QCoreApplication::processEvents();
        layout();
    }

    static void layout() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    }

    // Runs the background work and what it posts back until both are idle.
    void settle() {
        for (int round = 0; round < 60 && (background.pending() > 0 || loop.pendingPostCount() > 0);
             ++round) {
            background.runAll();
            loop.runPending();
        }
        QCoreApplication::processEvents();
        layout();
    }

    QApplication& app = tavrin::testing::qtTestApp();
    tavrin::testing::EnglishTexts texts;
    tavrin::testing::TempDir dir;
    tavrin::testing::TestEnvironment testEnvironment;
    fs::path home = fs::canonical(dir.path()) / "home";
    UninstallerPlaces places = UninstallerPlaces::from(
        home, [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    fs::path trashFiles = places.dataHome / "Trash" / "files";
    fs::path toolFile;
    fs::path toolEntry;
    fs::path mapsDeploy;
    ApplicationPackage toolPackage;
    ApplicationPackage mapsPackage;
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background;
    Installation timing = ViewTiming::install(loop, clock);
    tavrin::testing::InMemorySettings settings;
    platform::PosixFileEntries entries;
    platform::DescriptorFolderWalker walker;
    platform::testing::FakeApplicationPackages packages;
    platform::testing::FakeMountTable mounts;
    platform::testing::FakeProcessTable processes;
    platform::testing::FakeWorkspace workspace;
    platform::testing::FakePermissions permissions;
    platform::testing::FakeQuickLook quickLook;
    QuickLookService quickLookService{quickLook, loop};
    platform::testing::FakeTrash trash{trashFiles};
    AppUninstallerService service{AppUninstallerService::Dependencies{
        .runLoop = loop,
        .background = background,
        .clock = clock,
        .settings = settings,
        .entries = entries,
        .walker = walker,
        .packages = packages,
        .mounts = mounts,
        .processes = processes,
        .workspace = workspace,
        // The system mover refuses in every test run: this one hands the
        // move to the test's own Trash.
        .trash = TrashMover{.moveItem = [this](const fs::path& path) -> TrashMover::MoveResult {
                                auto moved = trash.moveToTrash(path);
                                if (!moved) {
                                    return std::string("trash refused");
                                }
                                return std::optional<fs::path>(moved.value());
                            },
                            .restoreItem = [this](const fs::path& inTrash, const fs::path& original)
                                -> platform::Expected<void, std::string> {
                                if (!trash.restore(inTrash, original)) {
                                    return std::string("restore refused");
                                }
                                return {};
                            }},
        .places = places,
        .applicationFolders = std::nullopt,
        .scanFinished = {},
    }};
    CleanerPageEnvironment environment{CleanerPageEnvironment::Parts{
        .runLoop = loop,
        .background = background,
        .clock = clock,
        .processes = processes,
        .workspace = workspace,
        .mounts = mounts,
        .permissions = permissions,
        .defaults = *testEnvironment.environment().userDefaults(),
        .quickLook = quickLookService,
    }};
    QWidget host;
    QVBoxLayout* column = new QVBoxLayout(&host);
};

} // namespace uninstallerviewtest
