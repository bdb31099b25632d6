#pragma once

#include "App/Root/Foundation.h"
#include "Core/Modules/TavrinModuleEngine.h"
#include "Platform/Linux/ChildProcessMediaSession.h"
#include "Platform/Linux/ChildToolLauncher.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Linux/DesktopApplicationPackages.h"
#include "Platform/Linux/FreedesktopTrash.h"
#include "Platform/Linux/InodeFileBookmarks.h"
#include "Platform/Linux/NoNearbySharing.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Linux/ProcMountTable.h"
#include "Platform/Linux/ProcProcessTable.h"
#include "Platform/Linux/Qt/LogindSystemSleep.h"
#include "Platform/Linux/Qt/MprisScriptRunner.h"
#include "Platform/Linux/Qt/QtAlerts.h"
#include "Platform/Linux/Qt/QtFileTypes.h"
#include "Platform/Linux/Qt/QtHttpClient.h"
#include "Platform/Linux/Qt/X11GlobalMouseEventMonitor.h"
#include "Platform/Linux/Qt/X11Pasteboard.h"
#include "Platform/NoPlayerScriptRunner.h"
#include "Platform/NoPlayerWorkspace.h"

#include <memory>

namespace platform {
class DragPasteboard;
class SystemSounds;
class Thumbnails;
} // namespace platform

namespace AppRoot {

// The backends the modules' engines stand on, chosen here for this run: the
// desktop's own, or, in a test run, ones that leave the machine alone (no
// sound, no adapter, no session thumbnailer, the music left as it is).
struct Backends {
    Backends(Foundation& foundation, platform::Workspace& desktop);
    ~Backends();

    // What the engines are lent.
    TavrinEngineBackends forEngines();

    bool underTests;
    platform::X11Pasteboard pasteboard;
    // Requests to a player over MPRIS, one at a time off the main thread;
    // cover downloads; the now-playing adapter's child processes.
    platform::MprisScriptRunner playerRequests;
    // A test run reaches no player the user has open: none is asked, seen
    // running, raised or started.
    platform::NoPlayerScriptRunner noPlayerRequests;
    platform::NoPlayerWorkspace noPlayerApplications;
    platform::Workspace& desktop;
    platform::QtHttpClient http;
    platform::ChildProcessMediaSession mediaSession;
    // While a focus phase runs the machine's sleep waits for the timer.
    platform::LogindSystemSleep sleep;
    std::unique_ptr<platform::SystemSounds> sounds;
    platform::InodeFileBookmarks bookmarks;
    platform::ProcMountTable mounts;
    platform::QtFileTypes fileTypes;
    platform::QtAlerts alerts;
    // Linux sends nothing to devices nearby.
    platform::NoNearbySharing nearby;
    // A test run never asks the session's thumbnailer, which would write to
    // the user's own thumbnail folder.
    std::shared_ptr<const platform::Thumbnails> thumbnails;
    // File drags of other applications toward the notch.
    platform::X11GlobalMouseEventMonitor dragEvents;
    std::unique_ptr<platform::DragPasteboard> dragPasteboard;
    // The cleaner's file system, tools, processes and Trash.
    std::shared_ptr<const platform::PosixFileEntries> fileEntries;
    platform::DescriptorFolderWalker folderWalker;
    platform::ChildToolLauncher tools;
    platform::ProcProcessTable processes;
    platform::FreedesktopTrash trash;
    // The uninstaller's Flatpaks and AppImages.
    platform::DesktopApplicationPackages applicationPackages{tools};
};

} // namespace AppRoot
