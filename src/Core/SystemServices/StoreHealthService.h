#pragma once

#include "Core/Architecture/Installation.h"
#include "Core/Architecture/SharedInstance.h"
#include "Platform/Expected.h"
#include "Platform/Published.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class RunLoop;
}

// A folder that the program's stores cannot write to now, and why (the
// last failure there).
struct StoreWriteProblem final {
    std::filesystem::path folder;
    platform::Error error;

    friend bool operator==(const StoreWriteProblem& a, const StoreWriteProblem& b) {
        return a.folder == b.folder && a.error.code == b.error.code && a.error.message == b.error.message;
    }
};

// What the user is told of: a folder that stopped taking saves, or one that
// takes them again.
struct StoreHealthChange final {
    enum class Kind { failing, writesAgain };
    Kind kind = Kind::failing;
    StoreWriteProblem problem;

    friend bool operator==(const StoreHealthChange&, const StoreHealthChange&) = default;
};

// Whether the stored files of the program can be written. A save that fails
// leaves what it kept in memory for this run only, and what is already on
// disk untouched; without a word to the user that looks like success until
// the next start. So every save of a stored file is reported here, and the
// notch and the hub tell the user once when a folder stops taking saves
// (which one and why) and once when it takes them again.
//
// Problems are kept per folder: several stores of one folder failing at
// once are one problem, and it ends when the last of them writes again.
// Main thread only, except the watch, which takes reports from any thread
// and hands them to the main loop. The run loop must outlive the service.
class StoreHealthService final : public SharedInstance<StoreHealthService> {
public:
    using SharedInstance<StoreHealthService>::shared;

    // `home` is shown as "~" at the head of a folder.
    StoreHealthService(platform::RunLoop& runLoop, std::filesystem::path home);
    ~StoreHealthService();
    StoreHealthService(const StoreHealthService&) = delete;
    StoreHealthService& operator=(const StoreHealthService&) = delete;

    // Reports every save of a stored file in the process to this service
    // until the installation goes.
    [[nodiscard]] Installation watchStoredFileSaves();

    // The outcome of one save of `file`; none as `failure` when it was written.
    void record(const std::filesystem::path& file, const platform::Error* failure);

    // The folders that cannot be written now, in the order they failed.
    platform::Published<std::vector<StoreWriteProblem>>& problems() { return problems_; }

    // Tells `listener` of each change from now on, the folders that fail
    // already first, until the subscription ends. Main thread.
    [[nodiscard]] platform::Subscription tell(std::function<void(const StoreHealthChange&)> listener);

    // What changed from one list of problems to the next: folders that fail
    // anew, then folders that write again.
    static std::vector<StoreHealthChange> changesBetween(const std::vector<StoreWriteProblem>& before,
                                                         const std::vector<StoreWriteProblem>& after);

    // The folder as the user reads it.
    std::string displayFolder(const std::filesystem::path& folder) const;
    // The sentence for a change, short enough for the notch's one line.
    std::string text(const StoreHealthChange& change) const;
    // A folder's problem in full, with what it means for the user's
    // changes, as the hub shows it while it lasts.
    std::string detailText(const StoreWriteProblem& problem) const;
    // Why the system refused, in the user's words.
    static std::string reasonText(const platform::Error& error);

private:
    void publish();

    platform::RunLoop& runLoop_;
    std::filesystem::path home_;
    // Each store that failed its last save, with why.
    std::map<std::filesystem::path, platform::Error> failingFiles_;
    platform::Published<std::vector<StoreWriteProblem>> problems_;
    // Lets a report posted before the service went find nothing.
    std::shared_ptr<StoreHealthService*> self_;
};
