#pragma once

#include "Platform/ImageCodec.h"
#include "Platform/Published.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One application that runs now. On a Linux desktop the applications the
// program can speak to are the media players on the session bus, so those
// are what the backend lists.
struct RunningApplication final {
    // Its identifier (see ApplicationIdentifiers.h); none when it has no usable one.
    std::optional<std::string> bundleIdentifier;
    // The name it shows the user; none when it gives none.
    std::optional<std::string> localizedName;
    // Where it is installed: the path of its desktop entry; none when no
    // installed entry matches it.
    std::optional<std::string> bundleURL;
    bool isHidden = false;
    // The backend's own handle of the process (a bus name); tests put any
    // text here. Two records with the same handle are the same application.
    std::string handle;

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

// One top-level window the window manager lists (_NET_CLIENT_LIST), with the
// process that owns it (_NET_WM_PID) and the identifier its class leads to.
struct ApplicationWindow final {
    std::int32_t pid = 0;
    // WM_CLASS's class name, else its instance name; empty when it has none.
    std::string windowClass;
    // The installed entry that claims the window (see ApplicationIdentifiers.h).
    std::optional<std::string> bundleIdentifier;

    friend bool operator==(const ApplicationWindow&, const ApplicationWindow&) = default;
};

// One installed application as a picker lists it.
struct InstalledApplication final {
    // Its identifier (see ApplicationIdentifiers.h).
    std::string bundleIdentifier;
    // The name its entry gives, in the user's language when it has one.
    std::string name;
    // Its address (desktop entry path), for iconForFile.
    std::string url;

    friend bool operator==(const InstalledApplication&, const InstalledApplication&) = default;
};

// The desktop's applications: which run, which are installed, their names
// and icons, bringing one forward and opening one.
//
// Main thread only. Every call answers from what the backend already knows
// (it reads the installed entries and the running players in the background
// and keeps them), so none blocks on a disk walk or on another process. A
// text that is not a valid desktop-file id never names a file: such a
// lookup answers none. Operations on an application that is gone do nothing.
class Workspace {
public:
    virtual ~Workspace() = default;

    // In the order the desktop lists them (the order the players appeared).
    virtual std::vector<RunningApplication> runningApplications() const = 0;

    // The address (desktop entry path) of the installed application with
    // this identifier; none when none is installed.
    virtual std::optional<std::string> urlForApplication(std::string_view bundleIdentifier) const = 0;
    // The display name of the application installed at `url` (its entry's
    // localized Name); none when the address names no known entry.
    virtual std::optional<std::string> displayName(std::string_view url) const = 0;
    // The icon of the application installed at `url`; none when it has none.
    virtual std::shared_ptr<const RGBAImage> iconForFile(std::string_view url) const = 0;

    // Shows the application's windows again if it hid them.
    virtual void unhide(const RunningApplication& app) = 0;
    // Brings the application and all its windows forward.
    virtual void activate(const RunningApplication& app) = 0;
    // Opens the application installed at `url`, activated: a copy that runs
    // already is raised (never a second copy), otherwise it is started from
    // its entry, detached; a program for a terminal is started in the
    // desktop's terminal. Returns at once: true when it was raised, started
    // or is still starting from a moment ago; false (and logged) when it
    // could not be: an unknown address, a command that cannot be read, no
    // terminal for a terminal program, a program that cannot be run.
    virtual bool openApplication(std::string_view url) = 0;
    // Shows the user's Trash in the file manager. Returns at once; a desktop
    // with no way to show it logs and does nothing.
    virtual void openTrash() = 0;
    // Shows the files in the desktop's file manager, selected. Returns at
    // once; without a file manager that can select, their folder is opened.
    virtual void activateFileViewerSelectingURLs(const std::vector<std::filesystem::path>& urls) = 0;
    // Opens the file (or folder) at `url` with the desktop's default
    // application for it, handed over as a file URL. Returns at once; a
    // failure is logged, not reported.
    virtual void openFile(const std::filesystem::path& url) = 0;

    // The windows that carry a process id, in the window manager's order;
    // empty without a window manager. Answers from a cache of each window's
    // owner, so only the window list is asked for each time.
    virtual std::vector<ApplicationWindow> applicationWindows() const { return {}; }
    // The addresses of the installed applications whose entries list every
    // one of `categories`, in the order the entries were read.
    virtual std::vector<std::string>
    applicationsInCategories(const std::vector<std::string>& categories) const {
        (void)categories;
        return {};
    }

    // Whether the application installed at `url` is a program for a
    // terminal (its entry says Terminal=true); false for an unknown address.
    virtual bool runsInTerminal(std::string_view url) const {
        (void)url;
        return false;
    }

    // The installed applications the desktop offers in its menus (entries
    // marked NoDisplay or Hidden are left out), each identifier once, in the
    // order the entries were read; empty until they have been read. Nothing
    // is started or run to list them.
    virtual std::vector<InstalledApplication> installedApplications() const { return {}; }

    // An application stopped running (sent on the main thread).
    Subject<RunningApplication>& didTerminateApplication() { return didTerminate_; }
    // An application became the frontmost one (sent on the main thread).
    Subject<RunningApplication>& didActivateApplication() { return didActivate_; }

    // The running applications with this identifier, in listing order.
    std::vector<RunningApplication> runningApplications(std::string_view bundleIdentifier) const;
    bool isRunning(std::string_view bundleIdentifier) const;
    // The first running application whose name contains `name`, compared
    // ignoring letter case as the user's language folds it; none when no
    // name contains it (or `name` is empty).
    std::optional<RunningApplication> firstRunningApplicationNamed(std::string_view name) const;
    // The name to show for an application: a running copy's name, else the
    // installed entry's; none when neither is known or the identifier is none.
    std::optional<std::string> applicationName(const std::optional<std::string>& bundleIdentifier) const;
    // applicationName as a function of an identifier, for those that take a
    // name lookup; the workspace must outlive it.
    std::function<std::optional<std::string>(const std::string&)> nameLookup() const {
        return [this](const std::string& bundleIdentifier) { return applicationName(bundleIdentifier); };
    }

private:
    Subject<RunningApplication> didTerminate_;
    Subject<RunningApplication> didActivate_;
};

// Whether `text` contains `part`, ignoring letter case (full case folding).
// An empty `part` is contained in nothing, as the system's own search has it.
bool containsIgnoringCase(std::string_view text, std::string_view part);

} // namespace platform
