/*
 * Turns the outcome of each stored-file save into a per-folder list of write problems, and that
 * list into messages for the user. The watch receives outcomes on whatever thread saved and posts
 * them to the main loop, where they update a map of failing files. The list is rebuilt from that
 * map just when a folder starts or stops failing. Subscribers compare each published list with the
 * one they saw before, and the text functions word the differences.
 */
#include "Core/SystemServices/StoreHealthService.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/Loc.h"
#include "Platform/Files.h"
#include "Platform/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

namespace fs = std::filesystem;

StoreHealthService::StoreHealthService(platform::RunLoop& runLoop, fs::path home)
    : runLoop_(runLoop), home_(std::move(home)), self_(std::make_shared<StoreHealthService*>(this)) {}

// A posted task may find the holder still alive, so its content is nulled here; once the member
// itself goes, locking the weak pointer fails as well.
StoreHealthService::~StoreHealthService() {
    *self_ = nullptr;
}

Installation StoreHealthService::watchStoredFileSaves() {
    // Until a save first fails, a written one changes nothing here: it is not
    // worth a turn of the main loop. From then on each outcome goes there, in
    // order, so a store that writes again is always heard.
    auto anyFailed = std::make_shared<std::atomic<bool>>(false);
    // The observer can run on any thread, so it captures no `this`: it uses the run loop pointer,
    // and the service is looked up in the posted task.
    platform::files::observeStoredFileSaves([runLoop = &runLoop_, weak = std::weak_ptr(self_), anyFailed](
                                                const fs::path& file, const platform::Error* failure) {
        if (failure != nullptr) {
            anyFailed->store(true);
        } else if (!anyFailed->load()) {
            return;
        }
        // The task runs after this call has returned, so it carries its own copy of the error
        // instead of the borrowed pointer.
        std::optional<platform::Error> copied;
        if (failure != nullptr) {
            copied = *failure;
        }
        runLoop->post([weak, file, copied] {
            const auto self = weak.lock();
            if (self && *self != nullptr) {
                (*self)->record(file, copied ? &*copied : nullptr);
            }
        });
    });
    return Installation([] { platform::files::observeStoredFileSaves({}); });
}

void StoreHealthService::record(const fs::path& file, const platform::Error* failure) {
    const fs::path folder = file.parent_path();
    // Reads the map at the moment of the call, so it has to run before a failure is inserted and
    // after a success is erased. With a and b in one folder: a fails and is published, b fails
    // silently, a writes silently, b writes and the folder is published as gone.
    const auto folderFails = [this, &folder] {
        return std::any_of(failingFiles_.begin(), failingFiles_.end(),
                           [&folder](const auto& entry) { return entry.first.parent_path() == folder; });
    };
    if (failure != nullptr) {
        const bool known = folderFails();
        failingFiles_[file] = *failure;
        if (!known) {
            TavrinLog::app().error("No se puede guardar en %{public}s: %{public}s; se avisa al usuario",
                                   folder.string(), failure->message);
            publish();
        }
        return;
    }
    // Nothing erased means the file was not failing, so an ordinary successful save ends here.
    if (failingFiles_.erase(file) == 0) {
        return;
    }
    if (!folderFails()) {
        TavrinLog::app().notice("Se vuelve a guardar en %{public}s", folder.string());
        publish();
    }
}

void StoreHealthService::publish() {
    // The folders keep the order they failed in: a new one goes last.
    std::vector<StoreWriteProblem> next;
    for (const auto& problem : problems_.get()) {
        auto still = std::find_if(failingFiles_.begin(), failingFiles_.end(), [&problem](const auto& entry) {
            return entry.first.parent_path() == problem.folder;
        });
        if (still != failingFiles_.end()) {
            next.push_back(StoreWriteProblem{problem.folder, problem.error});
        }
    }
    // Several failing files of one folder yield one entry, with the error of the first file in
    // path order.
    for (const auto& [file, error] : failingFiles_) {
        const fs::path folder = file.parent_path();
        const bool listed = std::any_of(next.begin(), next.end(),
                                        [&folder](const StoreWriteProblem& p) { return p.folder == folder; });
        if (!listed) {
            next.push_back(StoreWriteProblem{folder, error});
        }
    }
    problems_.set(std::move(next));
}

platform::Subscription StoreHealthService::tell(std::function<void(const StoreHealthChange&)> listener) {
    // Starts empty, so the first delivery reports every folder already failing. It is updated
    // before the listener runs, so a change made from inside the listener is compared with the
    // current list.
    auto seen = std::make_shared<std::vector<StoreWriteProblem>>();
    return problems_.subscribe(
        [listener = std::move(listener), seen](const std::vector<StoreWriteProblem>& now) {
            const auto changes = changesBetween(*seen, now);
            *seen = now;
            for (const auto& change : changes) {
                listener(change);
            }
        });
}

// Compares by folder alone, so a different error for the same folder is no change. From {A, B} to
// {B, C} it gives C failing, then A writing again, the latter with its old error.
std::vector<StoreHealthChange>
StoreHealthService::changesBetween(const std::vector<StoreWriteProblem>& before,
                                   const std::vector<StoreWriteProblem>& after) {
    const auto lists = [](const std::vector<StoreWriteProblem>& list, const fs::path& folder) {
        return std::any_of(list.begin(), list.end(),
                           [&folder](const StoreWriteProblem& p) { return p.folder == folder; });
    };
    std::vector<StoreHealthChange> changes;
    for (const auto& problem : after) {
        if (!lists(before, problem.folder)) {
            changes.push_back(StoreHealthChange{StoreHealthChange::Kind::failing, problem});
        }
    }
    for (const auto& problem : before) {
        if (!lists(after, problem.folder)) {
            changes.push_back(StoreHealthChange{StoreHealthChange::Kind::writesAgain, problem});
        }
    }
    return changes;
}

std::string StoreHealthService::displayFolder(const fs::path& folder) const {
    if (!home_.empty()) {
        // Works on the path text by whole components, without touching the disk. With home
        // /home/u, /home/u/x becomes ~/x and /home/u itself ~, while /home/u2 gives ../u2 and is
        // shown in full.
        const auto relative = folder.lexically_relative(home_);
        if (!relative.empty() && *relative.begin() != "..") {
            return relative == "." ? std::string("~") : "~/" + relative.string();
        }
    }
    return folder.string();
}

std::string StoreHealthService::text(const StoreHealthChange& change) const {
    const std::string folder = displayFolder(change.problem.folder);
    if (change.kind == StoreHealthChange::Kind::writesAgain) {
        return loc("storeHealth.writesAgain", folder);
    }
    return loc("storeHealth.failing", folder, reasonText(change.problem.error));
}

std::string StoreHealthService::detailText(const StoreWriteProblem& problem) const {
    return loc("storeHealth.failing.detail", displayFolder(problem.folder), reasonText(problem.error));
}

std::string StoreHealthService::reasonText(const platform::Error& error) {
    switch (error.code) {
    case EROFS:
        return loc("storeHealth.reason.readOnly");
    case EACCES:
    case EPERM:
        return loc("storeHealth.reason.permission");
    case ENOSPC:
    case EDQUOT:
        return loc("storeHealth.reason.full");
    case EFBIG:
        return loc("storeHealth.reason.tooLarge");
    // Zero is no system error number, so the error's own message is shown instead of a strerror
    // text.
    case 0:
        return loc("storeHealth.reason.other", error.message);
    default:
        return loc("storeHealth.reason.other", std::string(std::strerror(error.code)));
    }
}
