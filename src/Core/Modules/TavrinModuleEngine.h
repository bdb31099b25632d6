#pragma once

#include <functional>
#include <memory>

class BatteryHardwareService;
class DisplayManager;
class LocalizationManager;
class QuickLookService;
class SettingsManager;
class TavrinCore;
class TavrinEnvironment;

namespace platform {
class Alerts;
class ApplicationPackages;
class Background;
class BootTimeScheduler;
class Clock;
class DragPasteboard;
class FileBookmarks;
class FileEntries;
class FileTypes;
class FolderWalker;
class GlobalMouseEventMonitor;
class HttpClient;
class ImageCodec;
class KernelFiles;
class MediaSession;
class MountTable;
class NearbySharing;
class Pasteboard;
class Permissions;
class ProcessTable;
class RunLoop;
class ScriptRunner;
class StandardPaths;
class SystemSleep;
class SystemSounds;
class Thumbnails;
class ToolLauncher;
class Trash;
class UserNotifications;
class Workspace;
} // namespace platform

// The stand-ins that the modules' engines stand on, as the composition root
// chose them for this run: the desktop's own, or, in a test run, ones that
// leave the machine alone. Everything outlives every engine.
struct TavrinEngineBackends {
    platform::Pasteboard& pasteboard;
    // Now playing: requests to players, cover downloads and the adapter's processes.
    platform::ScriptRunner& playerRequests;
    // The desktop's applications as now playing sees them: which players
    // run, raising and starting them.
    platform::Workspace& playerApplications;
    platform::HttpClient& http;
    platform::MediaSession& mediaSession;
    // Whether the now-playing adapter may be started at all.
    bool startsMediaAdapter;
    platform::SystemSleep& systemSleep;
    // None: nothing is played.
    platform::SystemSounds* sounds;
    // Whether the focus timer's phase ends may lower the music for a moment.
    bool ducksMusic;
    platform::FileBookmarks& bookmarks;
    platform::MountTable& mounts;
    platform::FileTypes& fileTypes;
    platform::Alerts& alerts;
    platform::NearbySharing& nearbySharing;
    std::shared_ptr<const platform::Thumbnails> thumbnails;
    // File drags of other applications, and what they carry.
    platform::GlobalMouseEventMonitor& dragEvents;
    platform::DragPasteboard& dragPasteboard;
    // A fresh reader of the kernel's files each call: one is never used from
    // two threads at once.
    std::function<std::shared_ptr<platform::KernelFiles>()> kernelFiles;
    // The cleaner's: entries looked at without following links, walks that
    // measure trees, command-line tools, this user's processes and the Trash
    // (which refuses every move in a test run).
    std::shared_ptr<const platform::FileEntries> fileEntries;
    const platform::FolderWalker& folderWalker;
    platform::ToolLauncher& tools;
    platform::ProcessTable& processes;
    platform::Trash& trash;
    // The applications the user can remove (Flatpaks, AppImages).
    platform::ApplicationPackages& applicationPackages;
};

// What the composition root lends every module engine: the foundation, the
// system services and the backends. Everything outlives every engine.
struct TavrinEngineContext {
    platform::RunLoop& runLoop;
    platform::Clock& clock;
    platform::Background& background;
    const platform::StandardPaths& paths;
    TavrinEnvironment& environment;
    SettingsManager& settings;
    LocalizationManager& localization;
    // Deadlines that a suspend must not stretch.
    platform::BootTimeScheduler& bootTimers;
    DisplayManager& displayManager;
    BatteryHardwareService& battery;
    QuickLookService& quickLook;
    platform::Workspace& workspace;
    // The desktop's permission gates, as the cleaner asks about the Trash.
    platform::Permissions& permissions;
    platform::ImageCodec& imageCodec;
    // None: no desktop notification is posted (a test run, or a program not
    // installed as an application).
    platform::UserNotifications* notifications;
    TavrinCore& core;
    TavrinEngineBackends& backends;
};

// A module's engine as the root holds it: its services and the links between
// them, each service followed by the installation that shares it, so that
// destroying the engine is its whole teardown. Engines are built in module
// order before the notch and go after it.
class TavrinModuleEngine {
public:
    virtual ~TavrinModuleEngine() = default;

    // What must happen at quit and is not teardown (a last write, a volume
    // put back), logged step by step; called once, in module order, before
    // anything is destroyed.
    virtual void applicationWillTerminate() {}
};
