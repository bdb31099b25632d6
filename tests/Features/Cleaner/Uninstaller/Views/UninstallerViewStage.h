#pragma once

#include "Core/SystemServices/QuickLookService.h"
#include "Features/Cleaner/Engine/TrashMover.h"
#include "Features/Cleaner/Services/CleanerPageEnvironment.h"
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallerService.h"
#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"
#include "Features/Cleaner/Uninstaller/Engine/UninstallerServiceParts.h"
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
using namespace uninstallertest;

// What the uninstaller screen's tests share: the Qt application, the English
// tables, a home of the test's own with an AppImage ("Tool", its desktop
// entry and leftovers), a user Flatpak ("Maps", its sandbox and settings) and
// the leftovers of two applications that are gone; the real service over it
// (real file entries and walker; the packages, the Trash, the process table
// and the desktop faked; background work and the main loop under the test's
// hand), and a hub-like host (light unless a test sets another).
struct UninstallerViewStage : UninstallerServiceParts {
    UninstallerViewStage() {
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
        settleService();
        QCoreApplication::processEvents();
        layout();
    }

    QApplication& app = tavrin::testing::qtTestApp();
    tavrin::testing::TestEnvironment testEnvironment;
    fs::path toolFile;
    fs::path toolEntry;
    fs::path mapsDeploy;
    ApplicationPackage toolPackage;
    ApplicationPackage mapsPackage;
    platform::testing::ManualRunLoop& loop = runLoop;
    Installation timing = ViewTiming::install(loop, clock);
    platform::testing::FakePermissions permissions;
    platform::testing::FakeQuickLook quickLook;
    QuickLookService quickLookService{quickLook, loop};
    AppUninstallerService service{dependencies()};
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
