#pragma once

#include "Platform/Background.h"
#include "Platform/Linux/DesktopEntries.h"
#include "Platform/Logger.h"
#include "Platform/RunLoop.h"
#include "Platform/Workspace.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;
struct xcb_connection_t;

namespace platform {

// The desktop as the now-playing engine sees it.
//
// - Installed applications are the XDG desktop entries, read in the
//   background at construction (and again when a player turns up that no
//   entry names); lookups answer from what was read.
// - Running applications are the media players on the session bus
//   (org.mpris.MediaPlayer2.*): each one's identifier comes from its
//   DesktopEntry (else its bus name), its name from its Identity. Losing the
//   bus name is its termination. Every call to a player is asynchronous and
//   bounded (1 s).
// - The frontmost application follows X11's _NET_ACTIVE_WINDOW on a
//   connection of its own, driven by the X socket alone (no timers): a
//   window whose WM_CLASS names an installed entry makes that application
//   active. Without an X server this part logs once and stays silent.
// - Activating raises the player (MPRIS Raise) and its window (an X11
//   _NET_ACTIVE_WINDOW request); opening an application that runs raises it,
//   never a second copy, and otherwise starts it from its entry's Exec line,
//   split without a shell and detached. One that was started a moment ago
//   and has not appeared yet is not started again.
//
// Main thread only, once the Qt application exists (icons need a
// QGuiApplication); signals of the base class are sent there.
class DesktopWorkspace final : public QObject, public Workspace {
    Q_OBJECT

public:
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

    struct Options final {
        std::vector<std::filesystem::path> applicationDirectories;
        // Locale keys for localized names (desktopEntryLanguages).
        std::vector<std::string> languages;
        // Empty: $DISPLAY. "-": no X11 at all.
        std::string displayName;
        double callTimeoutSeconds = 1.0;
        // How long a started application is given to appear on the bus.
        double relaunchGuardSeconds = 10.0;
        // The side of the icons handed out, in pixels.
        int iconSize = 64;
        // The home Trash's `files` folder, opened with xdg-open when no file
        // manager on the bus shows "trash:///"; empty: none.
        std::filesystem::path trashFilesFolder;
        // Shows the Trash in place of the file manager (what a test run
        // gives); none: the desktop's own.
        std::function<void()> showTrash;
        // Where programs are looked for ($PATH) and the user's own terminal
        // ($TERMINAL), for programs that must run in a terminal.
        std::string searchPath;
        std::optional<std::string> terminal;
    };

    // The directories and languages of this session's environment.
    static Options optionsFromEnvironment();

    DesktopWorkspace(Logger logger, Background& background, RunLoop& mainLoop, Options options,
                     QDBusConnection bus = QDBusConnection::sessionBus(), Launcher launcher = {});
    ~DesktopWorkspace() override;
    DesktopWorkspace(const DesktopWorkspace&) = delete;
    DesktopWorkspace& operator=(const DesktopWorkspace&) = delete;

    std::vector<RunningApplication> runningApplications() const override;
    using Workspace::runningApplications;
    std::optional<std::string> urlForApplication(std::string_view bundleIdentifier) const override;
    std::optional<std::string> displayName(std::string_view url) const override;
    std::shared_ptr<const RGBAImage> iconForFile(std::string_view url) const override;
    void unhide(const RunningApplication& app) override;
    void activate(const RunningApplication& app) override;
    bool openApplication(std::string_view url) override;
    bool runsInTerminal(std::string_view url) const override;
    std::vector<ApplicationWindow> applicationWindows() const override;
    std::vector<std::string>
    applicationsInCategories(const std::vector<std::string>& categories) const override;
    std::vector<InstalledApplication> installedApplications() const override;

    // Asks org.freedesktop.FileManager1 to show "trash:///"; when none
    // answers (or it fails), opens the home Trash's files folder through
    // xdg-open, detached.
    void openTrash() override;
    // ShowItems of org.freedesktop.FileManager1, else the first file's folder
    // through xdg-open.
    void activateFileViewerSelectingURLs(const std::vector<std::filesystem::path>& urls) override;
    // xdg-open of the file URL (never a bare path, never through a shell).
    void openFile(const std::filesystem::path& url) override;

    // Whether the installed entries have been read and the bus's players
    // listed once: what tests wait for.
    bool isSettled() const { return entriesLoaded_ && playersListed_ && pendingPlayers_.empty(); }
    // Whether the frontmost window is being followed.
    bool followsActiveWindow() const { return xcb_ != nullptr; }

private Q_SLOTS:
    // Connected by name: Qt offers D-Bus signals only to named slots.
    void onNameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    struct Player final {
        RunningApplication app;
        std::optional<std::string> identity;
        std::optional<std::string> desktopEntry;
    };

    void loadEntries();
    void setEntries(std::vector<DesktopEntry> entries);
    const DesktopEntry* entryForIdentifier(std::string_view identifier) const;
    const DesktopEntry* entryAt(std::string_view url) const;
    void listPlayers();
    void playerAppeared(const QString& busName);
    void playerDescribed(const QString& busName, std::optional<std::string> identity,
                         std::optional<std::string> desktopEntry);
    void playerVanished(const QString& busName);
    RunningApplication describe(const QString& busName, const std::optional<std::string>& identity,
                                const std::optional<std::string>& desktopEntry) const;
    int callTimeoutMs() const;
    static double steadySeconds();

    bool connectX11(const std::string& displayName);
    void disconnectX11();
    void readX11Events();
    // Reads them once the loop turns: after a round trip that may have queued some.
    void readX11EventsSoon() const;
    void activeWindowChanged();
    std::optional<std::uint32_t> readActiveWindow() const;
    std::optional<WindowClass> windowClassOf(std::uint32_t window) const;
    // The root window's client list, oldest mapped first.
    std::vector<std::uint32_t> clientWindows() const;
    std::optional<std::uint32_t> windowOf(const RunningApplication& app) const;
    void raiseWindow(std::uint32_t window) const;

    Logger logger_;
    Background& background_;
    RunLoop& mainLoop_;
    Options options_;
    QDBusConnection bus_;
    Launcher launcher_;

    std::vector<DesktopEntry> entries_;
    bool entriesLoaded_ = false;
    bool reloadingEntries_ = false;
    bool playersListed_ = false;
    // In the order they appeared.
    std::vector<Player> players_;
    std::map<QString, int> pendingPlayers_; // bus name → generation of its description
    int generation_ = 0;
    mutable std::map<std::string, std::shared_ptr<const RGBAImage>, std::less<>> icons_;
    // Entry path → when it was last started (steady seconds).
    std::map<std::string, double, std::less<>> launchedAt_;
    std::optional<double> lastReload_;

    xcb_connection_t* xcb_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t activeWindowAtom_ = 0;
    std::uint32_t clientListAtom_ = 0;
    std::optional<std::uint32_t> activeWindow_;
    std::unique_ptr<QSocketNotifier> notifier_;
    // Window → its owner's pid and class: both are set once, at mapping.
    struct WindowOwner final {
        std::int32_t pid = 0;
        std::optional<WindowClass> windowClass;
    };
    mutable std::map<std::uint32_t, WindowOwner> windowOwners_;
    mutable std::uint32_t wmPidAtom_ = 0;

    std::shared_ptr<DesktopWorkspace*> self_;
};

} // namespace platform
