#pragma once

#include "Features/Cleaner/Models/CleanerItem.h"
#include "Platform/Locale.h"
#include "Platform/ProcessTable.h"
#include "Platform/RunLoop.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {
class Workspace;
} // namespace platform

// The applications that run while their files are about to be cleaned:
// finding them from the items, naming them, asking them to quit, waiting for
// them and starting them again afterwards. Nothing is kept between calls
// but the wait a quit hands its caller: each call asks the process table and
// the desktop afresh. Main thread only.
class CleanupAppCloser final {
public:
    // One owner application that runs now, all its instances together.
    struct RunningApp final {
        // The catalog's id (`CleanupRule::appBundleIDs`).
        std::string appID;
        // Its installed entry's name in the user's language, else its usual
        // name.
        std::string name;
        // Every process of the user that is the application, in pid order.
        std::vector<platform::ProcessInfo> processes;
        // The installed entry to start it again from; none when none is
        // installed (it is then not started again).
        std::optional<std::string> reopenURL;

        friend bool operator==(const RunningApp&, const RunningApp&) = default;
    };

    using QuitCompletion = std::function<void(std::vector<std::string> reopenURLs)>;

    // The wait for applications asked to quit. The wait belongs to this
    // object: dropping it (or cancel()) stops waiting, and its completion
    // then never runs. Movable; a default one waits for nothing.
    class Quitting final {
    public:
        Quitting() = default;
        Quitting(Quitting&&) noexcept = default;
        Quitting& operator=(Quitting&&) noexcept = default;
        ~Quitting() = default;

        bool isWaiting() const { return state_ != nullptr && !state_->finished; }
        void cancel() { state_.reset(); }

        // What the wait holds; only CleanupAppCloser makes one.
        struct App final {
            std::optional<std::string> reopenURL;
            // None for a process that had ended by the time it was held.
            std::vector<std::unique_ptr<platform::ProcessHandle>> processes;
            bool hasTerminated() const;
        };
        struct State final {
            platform::RunLoop* runLoop = nullptr;
            std::vector<App> apps;
            QuitCompletion completion;
            // The pause before the next pass.
            platform::Timer pause;
            int passes = 0;
            bool finished = false;
        };

    private:
        friend class CleanupAppCloser;
        explicit Quitting(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    // How the wait goes: a look at every application each pass, then a
    // pause before the next while one still runs.
    static constexpr int kMaximumPasses = 40;
    static constexpr double kPassInterval = 0.2;

    CleanupAppCloser() = delete;

    // The catalog's owner ids of which a process of the user runs now, from
    // one listing of the process table (a few milliseconds: cheap enough to
    // ask on the main thread when a scan starts).
    static std::set<std::string> runningOwnerIDs(const platform::ProcessTable& processes);

    // The applications running now that own any of the items (their
    // `runningAppIDs`), one per application however many items or instances
    // name it, sorted by name (plain comparison of the texts, stable).
    static std::vector<RunningApp> runningApps(const std::vector<CleanerItem>& items,
                                               const platform::ProcessTable& processes,
                                               const platform::Workspace& workspace);

    // Their names, in list order, joined in the application's locale; the
    // nameless ones are skipped.
    static std::string names(const std::vector<RunningApp>& apps);
    // The texts joined as `locale` lists things ("A, B y C"); ", " when the
    // locale gives no pattern.
    static std::string join(const std::vector<std::string>& texts, const platform::Locale& locale);

    // Asks every application to quit, at once and politely (SIGTERM to each
    // of its processes whose parent is not the application itself: the
    // application ends its own helpers; never a forced end), then looks
    // again after pauses of 0.2 s, at most 40 of them (8 s), until every
    // process of every application has ended. `completion` runs once, on the main loop and
    // never inside this call, with the entries (in the list's order) of the
    // applications that ended; those still running and those with no entry
    // are left out. An empty list, or one that has ended already, completes
    // on the next turn of the loop.
    [[nodiscard]] static Quitting quit(const std::vector<RunningApp>& apps, platform::ProcessTable& processes,
                                       platform::RunLoop& runLoop, QuitCompletion completion);

    // Starts each application again from its entry, in order, detached (a
    // copy the user started meanwhile is raised instead); the starts are not
    // waited for, and their failures are the desktop's to log.
    static void reopen(const std::vector<std::string>& urls, platform::Workspace& workspace);
};
