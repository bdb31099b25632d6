/*
 * Chooses the platform objects this run works with and lends them to the module engines. The
 * constructor settles what depends on a test run or on the window system; forEngines() then fills
 * one bundle from the members. Ownership stays here: the sounds, for one, go out as a raw pointer,
 * so this object has to outlive the engines using the bundle.
 */
#include "App/Root/Backends.h"

#include "Core/Architecture/TavrinLog.h"
#include "Platform/Linux/CanberraSystemSounds.h"
#include "Platform/Linux/ProcKernelFiles.h"
#include "Platform/Linux/Qt/DesktopThumbnails.h"
#include "Platform/Linux/Qt/QtImageCodec.h"
#include "Platform/Linux/X11DragPasteboard.h"
#include "Platform/NoDragPasteboard.h"
#include "Platform/StandardPaths.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include <optional>

namespace AppRoot {

namespace {

// Another program's drag data is on the X server the application's windows
// are on; an offscreen run has none, whatever DISPLAY says.
std::unique_ptr<platform::DragPasteboard> makeDragPasteboard() {
    // Qt's name is empty until the QGuiApplication exists, so this has to run after it. A
    // "wayland" or "offscreen" run takes this branch too.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return std::make_unique<platform::NoDragPasteboard>();
    }
    return std::make_unique<platform::X11DragPasteboard>(std::string(), TavrinLog::fileShelf());
}

} // namespace

// Members are initialised in declaration order: underTests comes first because sounds and
// thumbnails read it, and mounts exists before trash receives it. The session bus is asked for
// only in the non-test arm.
Backends::Backends(Foundation& foundation, platform::Workspace& desktopWorkspace)
    : underTests(foundation.environment.isRunningTests()), noPlayerApplications(desktopWorkspace),
      desktop(desktopWorkspace),
      sounds(underTests ? nullptr : std::make_unique<platform::CanberraSystemSounds>()),
      thumbnails(std::make_shared<platform::DesktopThumbnails>(
          std::make_shared<platform::QtImageCodec>(),
          platform::DesktopThumbnails::Options{
              .cacheRoot = foundation.paths->caches() / "thumbnails",
              .bus = underTests ? std::nullopt : std::optional(QDBusConnection::sessionBus())})),
      dragEvents(TavrinLog::fileShelf()), dragPasteboard(makeDragPasteboard()),
      fileEntries(std::make_shared<platform::PosixFileEntries>()),
      trash(foundation.paths->applicationSupport(), mounts) {}

// Defined here, where SystemSounds and DragPasteboard are complete types; the header only declares
// them, and unique_ptr needs the full type to delete.
Backends::~Backends() = default;

// The casts give both arms of each choice one base type, so the result refers to a member.
TavrinEngineBackends Backends::forEngines() {
    return {
        .pasteboard = pasteboard,
        .playerRequests =
            underTests ? static_cast<platform::ScriptRunner&>(noPlayerRequests) : playerRequests,
        .playerApplications = underTests ? static_cast<platform::Workspace&>(noPlayerApplications) : desktop,
        .http = http,
        .mediaSession = mediaSession,
        // A test run starts no adapter, so nothing is ever shown as playing.
        .startsMediaAdapter = !underTests,
        .systemSleep = sleep,
        .sounds = sounds.get(),
        // Under tests the music is left alone, as sounds and notices are.
        .ducksMusic = !underTests,
        .bookmarks = bookmarks,
        .mounts = mounts,
        .fileTypes = fileTypes,
        .alerts = alerts,
        .nearbySharing = nearby,
        .thumbnails = thumbnails,
        .dragEvents = dragEvents,
        .dragPasteboard = *dragPasteboard,
        .kernelFiles = [] { return std::make_shared<platform::ProcKernelFiles>(); },
        .fileEntries = fileEntries,
        .folderWalker = folderWalker,
        .tools = tools,
        .processes = processes,
        .trash = trash,
        .applicationPackages = applicationPackages,
    };
}

} // namespace AppRoot
