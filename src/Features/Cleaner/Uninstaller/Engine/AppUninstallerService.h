#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Features/Cleaner/Engine/TrashMover.h"
#include "Features/Cleaner/Uninstaller/Engine/AppCacheLocation.h"
#include "Features/Cleaner/Uninstaller/Engine/AppLeftover.h"
#include "Features/Cleaner/Uninstaller/Engine/InstalledApp.h"
#include "Features/Cleaner/Uninstaller/Engine/UninstallerPlaces.h"
#include "Features/Cleaner/Uninstaller/Engine/UninstallerRecords.h"
#include "Platform/Published.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SettingsManagerProtocol;

namespace platform {
class ApplicationPackages;
class Background;
class Clock;
class FileEntries;
class FolderWalker;
class MountTable;
class ProcessTable;
struct ProcessInfo;
class RunLoop;
class Workspace;
} // namespace platform

// The uninstaller's one state, on the main thread: the removable
// applications with their sizes, the orphan groups, the measured detail of
// the selected application and the last removal that can be undone. Scans,
// measurements and actions run on the background pool and come back through
// the main loop. Loads are serialised; the actions (clean, uninstall, undo)
// exclude each other: one asked for while another runs is refused. The
// composition root builds the one instance; `shared()` returns it.
class AppUninstallerService final : public SharedInstance<AppUninstallerService> {
public:
    struct Dependencies {
        platform::RunLoop& runLoop;
        platform::Background& background;
        const platform::Clock& clock;
        SettingsManagerProtocol& settings;
        // Read on the background threads; all outlive the service.
        const platform::FileEntries& entries;
        const platform::FolderWalker& walker;
        platform::ApplicationPackages& packages;
        const platform::MountTable& mounts;
        platform::ProcessTable& processes;
        platform::Workspace& workspace;
        TrashMover trash;
        // The folders, home being the user's (not resolved).
        UninstallerPlaces places;
        // Folders to list AppImages from instead of the places' own; none:
        // the places' own.
        std::optional<std::vector<std::filesystem::path>> applicationFolders = std::nullopt;
        // Run after every scan, before its results are published; tests hold
        // a scan there.
        std::function<void(std::function<void()> resume)> scanFinished = {};
    };

    // The list is this old, in seconds, before showing the screen scans again.
    static constexpr double kStaleAfterSeconds = 300.0;
    // Quitting: looks, and pauses between them.
    static constexpr int kQuitPolls = 25;
    static constexpr double kQuitPollSeconds = 0.2;

    explicit AppUninstallerService(Dependencies dependencies);
    ~AppUninstallerService();
    AppUninstallerService(const AppUninstallerService&) = delete;
    AppUninstallerService& operator=(const AppUninstallerService&) = delete;

    platform::Published<std::vector<UninstallableApp>>& apps() { return apps_; }
    platform::Published<std::vector<OrphanGroup>>& orphans() { return orphans_; }
    platform::Published<bool>& isLoading() { return isLoading_; }
    platform::Published<bool>& isWorking() { return isWorking_; }
    platform::Published<std::vector<AppLeftover>>& detailLeftovers() { return detailLeftovers_; }
    platform::Published<bool>& isMeasuringDetail() { return isMeasuringDetail_; }
    platform::Published<std::vector<AppCacheLocation>>& detailCaches() { return detailCaches_; }
    platform::Published<std::optional<UninstallUndo>>& lastUndo() { return lastUndo_; }
    const UninstallerPlaces& places() const { return dependencies_.places; }
    platform::Workspace& workspace() const { return dependencies_.workspace; }

    // `done` runs on the main loop once the load this call started, or the
    // one it joined, has published (at once when nothing needed loading).
    void loadIfStale(double now, std::function<void()> done = {});
    void load(std::function<void()> done = {});
    void measureDetail(const InstalledApp& app, std::function<void()> done = {});
    void ignore(const OrphanGroup& group);
    // Measures every leftover of each group again, sandboxes included (the
    // scan leaves them at 0 bytes), in the background; `done` gets the groups
    // with their real bytes on the main loop.
    void measureOrphans(std::vector<OrphanGroup> groups, std::function<void(std::vector<OrphanGroup>)> done);
    std::optional<std::string> cacheTip(const InstalledApp& app) const;
    static std::int64_t bytesOutside(const std::vector<AppCacheLocation>& locations,
                                     const std::vector<AppLeftover>& leftovers);

    // The actions. Each answers on the main loop, never inside the call; one
    // asked for while another runs is refused with the failure
    // "uninstaller.error.busy" and changes nothing.
    void cleanCaches(const InstalledApp& app, std::vector<AppCacheLocation> locations,
                     std::function<void(UninstallResult)> done);
    bool isRunning(const InstalledApp& app) const;
    // True once no instance is left, after asking each politely.
    void quit(const InstalledApp& app, std::function<void(bool)> done);
    void uninstall(std::optional<InstalledApp> app, std::string bundleIdentifier,
                   std::vector<AppLeftover> leftovers, std::vector<std::string> appNames,
                   std::optional<std::string> appName, bool keepingUndo, bool reload,
                   std::function<void(UninstallResult)> done);
    void undoLast(std::function<void(UninstallResult)> done);
    void discardUndo();

private:
    struct State;
    struct ProcessMatch;
    struct ScanLists;
    struct Removal;

    static ProcessMatch matchOf(const InstalledApp& app, const platform::FileEntries& entries);
    static std::vector<platform::ProcessInfo> processesMatching(const platform::ProcessTable& table,
                                                                const ProcessMatch& match);
    std::map<std::string, double> folderDates() const;
    void scanOnce();
    void scanArrived(ScanLists lists);
    void quitMatching(ProcessMatch match, std::function<void(bool)> done);
    void pollQuit(std::uint64_t id, ProcessMatch match, int pausesLeft, std::function<void(bool)> done);
    bool refuseWhileActing(const std::function<void(UninstallResult)>& done);
    void answer(const std::function<void(UninstallResult)>& done, UninstallResult result);
    void refreshRow(const std::string& bundleIdentifier);
    void uninstallDone(Removal removal, std::function<void(UninstallResult)> done);
    void restoreLast(UninstallUndo record, std::function<void(UninstallResult)> done);

    Dependencies dependencies_;
    platform::Published<std::vector<UninstallableApp>> apps_;
    platform::Published<std::vector<OrphanGroup>> orphans_;
    platform::Published<bool> isLoading_{false};
    platform::Published<bool> isWorking_{false};
    platform::Published<std::vector<AppLeftover>> detailLeftovers_;
    platform::Published<bool> isMeasuringDetail_{false};
    platform::Published<std::vector<AppCacheLocation>> detailCaches_;
    platform::Published<std::optional<UninstallUndo>> lastUndo_;
    // Private state the service's source defines (the detail's id, the
    // reload request, the last scan, the actions running, the loads'
    // callbacks).
    std::unique_ptr<State> state_;
    // Work that comes back after the service went finds this empty.
    std::shared_ptr<AppUninstallerService*> self_;
};
