/*
 * Matches the listed processes against the catalog's owner applications, asks the matching ones to
 * quit and polls from the run loop until they have ended. The list from runningApps() goes to
 * quit(), whose completion receives the entries that reopen() takes. While a wait is on, its state
 * is owned by the returned Quitting alone; each pass holds it weakly, so dropping that object
 * makes the next pass do nothing. A pass either finishes the wait or schedules the next pass, and
 * finish() runs the completion.
 */
#include "Features/Cleaner/Services/CleanupAppCloser.h"

#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/Engine/CleanupOwnerProcesses.h"
#include "Platform/Workspace.h"

#include <algorithm>
#include <utility>

namespace {

using Quitting = CleanupAppCloser::Quitting;

// Either name is enough for a match. An empty executable name is left out of the test, so only the
// command decides then.
bool isProcessOf(const std::string& appID, const platform::ProcessInfo& process) {
    return CleanupOwnerProcesses::isProcessOf(appID, process.command) ||
           (!process.executableName.empty() &&
            CleanupOwnerProcesses::isProcessOf(appID, process.executableName));
}

// The entry the application is installed under, and the name it gives.
std::pair<std::optional<std::string>, std::string> installedAs(const std::string& appID,
                                                               const platform::Workspace& workspace) {
    std::optional<std::string> url;
    // The first candidate entry the desktop knows wins, so the order of desktopEntryIDs() is a
    // preference. With no hit `url` stays empty and the application is later not started again.
    for (const auto& entry : CleanupOwnerProcesses::desktopEntryIDs(appID)) {
        if ((url = workspace.urlForApplication(entry))) {
            break;
        }
    }
    std::string name;
    if (url) {
        name = workspace.displayName(*url).value_or(std::string());
    }
    // The name falls back in steps: the entry's display name, the catalog's usual name, then the
    // id itself. An entry with an empty display name takes the same path as a missing one.
    if (name.empty()) {
        name = std::string(CleanupOwnerProcesses::fallbackName(appID));
    }
    if (name.empty()) {
        name = appID;
    }
    return {std::move(url), std::move(name)};
}

void finish(Quitting::State& state) {
    // Set before the completion runs, so isWaiting() is already false if the completion asks.
    state.finished = true;
    std::vector<std::string> ended;
    for (const auto& app : state.apps) {
        if (app.reopenURL && app.hasTerminated()) {
            ended.push_back(*app.reopenURL);
        }
    }
    // Taken out first: the completion may well drop the wait, and this state with it.
    auto completion = std::move(state.completion);
    if (completion) {
        completion(std::move(ended));
    }
}

void pass(const std::weak_ptr<Quitting::State>& weak) {
    // The lock keeps the state alive for the whole pass, even if the completion drops the Quitting
    // that owns it. The timer's closure takes only the weak pointer: a strong one would make the
    // state own itself through `pause`.
    const auto state = weak.lock();
    if (!state || state->finished) {
        return;
    }
    const bool allEnded = std::all_of(state->apps.begin(), state->apps.end(),
                                      [](const Quitting::App& app) { return app.hasTerminated(); });
    // The count is compared before it is raised, so the look after the 40th pause still happens:
    // up to 41 looks around 40 pauses of 0.2 s. Running out of passes finishes in the same way,
    // and finish() leaves out what still runs.
    if (allEnded || state->passes == CleanupAppCloser::kMaximumPasses) {
        finish(*state);
        return;
    }
    ++state->passes;
    state->pause =
        platform::Timer::after(*state->runLoop, CleanupAppCloser::kPassInterval, [weak] { pass(weak); });
}

} // namespace

bool CleanupAppCloser::Quitting::App::hasTerminated() const {
    // A null handle counts as ended, and so does an application with no processes at all.
    return std::all_of(processes.begin(), processes.end(),
                       [](const auto& process) { return process == nullptr || process->hasExited(); });
}

std::set<std::string> CleanupAppCloser::runningOwnerIDs(const platform::ProcessTable& processes) {
    std::set<std::string> running;
    for (const auto& process : processes.processes()) {
        for (const auto& appID : CleanupOwnerProcesses::appIDs()) {
            // The search goes on after a match, so one process can mark several owner ids as
            // running.
            if (isProcessOf(appID, process)) {
                running.insert(appID);
            }
        }
    }
    return running;
}

std::vector<CleanupAppCloser::RunningApp>
CleanupAppCloser::runningApps(const std::vector<CleanerItem>& items, const platform::ProcessTable& processes,
                              const platform::Workspace& workspace) {
    std::vector<std::string> appIDs;
    for (const auto& item : items) {
        for (const auto& appID : item.runningAppIDs) {
            // Keeps the first appearance of each id; that order later decides between applications
            // with equal names.
            if (std::find(appIDs.begin(), appIDs.end(), appID) == appIDs.end()) {
                appIDs.push_back(appID);
            }
        }
    }
    if (appIDs.empty()) {
        return {};
    }
    // One listing serves every id, so all applications are judged against the same moment.
    const auto listed = processes.processes();
    std::vector<RunningApp> apps;
    for (const auto& appID : appIDs) {
        RunningApp app;
        app.appID = appID;
        for (const auto& process : listed) {
            if (isProcessOf(appID, process)) {
                app.processes.push_back(process);
            }
        }
        // The ids were stored in the items earlier; an application that has quit since then is
        // dropped here.
        if (app.processes.empty()) {
            continue;
        }
        std::tie(app.reopenURL, app.name) = installedAs(appID, workspace);
        apps.push_back(std::move(app));
    }
    std::stable_sort(apps.begin(), apps.end(),
                     [](const RunningApp& a, const RunningApp& b) { return a.name < b.name; });
    return apps;
}

std::string CleanupAppCloser::names(const std::vector<RunningApp>& apps) {
    std::vector<std::string> named;
    for (const auto& app : apps) {
        if (!app.name.empty()) {
            named.push_back(app.name);
        }
    }
    return join(named, LocalizationManager::appLocale());
}

std::string CleanupAppCloser::join(const std::vector<std::string>& texts, const platform::Locale& locale) {
    auto joined = locale.formatList(texts);
    // Texts were given but the locale returned nothing, so they are joined plainly: "A" and "B"
    // give "A, B".
    if (joined.empty() && !texts.empty()) {
        for (const auto& text : texts) {
            joined += (joined.empty() ? "" : ", ") + text;
        }
    }
    return joined;
}

CleanupAppCloser::Quitting CleanupAppCloser::quit(const std::vector<RunningApp>& apps,
                                                  platform::ProcessTable& processes,
                                                  platform::RunLoop& runLoop, QuitCompletion completion) {
    auto state = std::make_shared<Quitting::State>();
    state->runLoop = &runLoop;
    state->completion = std::move(completion);
    for (const auto& app : apps) {
        Quitting::App held;
        held.reopenURL = app.reopenURL;
        for (const auto& process : app.processes) {
            // A null handle is kept in its place, so index i means the same process in
            // `held.processes` and `app.processes`. The loops below rely on that.
            held.processes.push_back(processes.open(process));
        }
        // Only the application's own top processes are asked: it ends its
        // helpers itself, in its own order, as when the user quits it. A
        // helper whose parent has gone already has no one to end it, so it
        // is asked too.
        std::set<std::int32_t> alive;
        // The set must be complete before anyone is asked, as a parent may come later in the list
        // than its child. With 100 (parent 1) and 101 (parent 100) both alive, only 100 is asked;
        // if 100 has ended, 101 is.
        for (std::size_t i = 0; i < held.processes.size(); ++i) {
            if (held.processes[i] != nullptr && !held.processes[i]->hasExited()) {
                alive.insert(app.processes[i].pid);
            }
        }
        for (std::size_t i = 0; i < held.processes.size(); ++i) {
            if (alive.contains(app.processes[i].pid) && !alive.contains(app.processes[i].parentPid)) {
                held.processes[i]->requestTermination();
            }
        }
        state->apps.push_back(std::move(held));
    }
    // Posted rather than called, so the caller already holds the Quitting when the completion
    // runs, even for an empty list. The run loop is kept as a plain pointer and must outlive the
    // wait.
    runLoop.post([weak = std::weak_ptr<Quitting::State>(state)] { pass(weak); });
    return Quitting(std::move(state));
}

void CleanupAppCloser::reopen(const std::vector<std::string>& urls, platform::Workspace& workspace) {
    for (const auto& url : urls) {
        // Its own failures are the desktop's to log; a clean is over by now.
        (void)workspace.openApplication(url);
    }
}
