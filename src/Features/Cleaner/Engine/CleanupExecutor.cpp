/*
 * Walks a list of cleaner items and turns each into either a cleaned id or a recorded failure
 * text. An item's category picks its route: simulators go to a deletion callback, the Trash is
 * emptied through open folder handles, and the rest is moved to the Trash or removed for good once
 * the policy allows it. The routes share one convention: an empty optional means success, a string
 * is the reason to show. The constructor settles the Trash and simulator folders, and a run
 * doesn't change them.
 */
#include "Features/Cleaner/Engine/CleanupExecutor.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Engine/CleanupFailureText.h"
#include "Features/Cleaner/Engine/CleanupRemoval.h"
#include "Features/Cleaner/Engine/TimedProcess.h"
#include "Platform/FileEntries.h"
#include "Platform/Files.h"
#include "Platform/Identifiers.h"

#include <algorithm>
#include <cerrno>

namespace fs = std::filesystem;
using platform::EntryKind;

namespace {

// A negative size counts as 0, so it can't pull the total down or make the progress run backwards.
std::int64_t countedSize(const CleanerItem& item) {
    return std::max<std::int64_t>(item.sizeBytes, 0);
}

std::string protectedPath() {
    return loc("cleaner.error.protectedPath");
}

} // namespace

// Members are initialized in the order the header declares them: `policy_` comes first, since
// `simulatorDevices_` is built from its home folder, and it takes `environment.entries` before
// `environment` is moved from. The caller must supply the entries; unlike the launcher, they are
// used without a null check.
CleanupExecutor::CleanupExecutor(CleanupPlaces places, const CleanupSafetyPolicy::Places& policyPlaces,
                                 TrashMover trash, Environment environment, DeleteSimulator deleteSimulator)
    : policy_(policyPlaces, environment.entries),
      simulatorDevices_(policy_.home() / std::string(kSimulatorDevicesFolder)), trash_(std::move(trash)),
      environment_(std::move(environment)), deleteSimulator_(std::move(deleteSimulator)) {
    if (places.dataHome) {
        const auto dataHome = platform::files::standardized(*places.dataHome);
        // Resolved once here so that `emptyTrash` can compare resolved paths with it; if resolving
        // fails, the path as written is kept. With `/home/ann/.local/share` linked to
        // `/data/share`, this gives `/data/share/Trash`.
        trashFolder_ = environment_.entries->resolved(dataHome).value_or(dataHome) / "Trash";
    }
    if (!deleteSimulator_) {
        // Captures the launcher pointer and not `this`, so the callback doesn't depend on where
        // the executor lives, but the launcher must outlive it. With no launcher, a simulator item
        // fails with a text and the run goes on.
        deleteSimulator_ = [launcher = environment_.launcher](const std::string& udid) {
            if (launcher == nullptr) {
                return std::optional<std::string>(loc("cleaner.error.simulator"));
            }
            return deleteWithSimctl(*launcher, udid);
        };
    }
}

// The sizes are summed before any work so that progress can be a share of the whole. A failed item
// counts as done too. With sizes 30, -1 and 10 the total is 40, and `progress` hears 0.75, 0.75,
// 1.0 and the closing 1.0.
CleanupExecutor::Outcome CleanupExecutor::execute(const std::vector<CleanerItem>& items, CleanupMode mode,
                                                  const std::function<void(double)>& progress) const {
    Outcome outcome;
    std::int64_t total = 0;
    for (const auto& item : items) {
        total += countedSize(item);
    }
    std::int64_t done = 0;
    for (const auto& item : items) {
        if (auto failure = clean(item, mode)) {
            outcome.failures.push_back(CleanerFailure{item, std::move(*failure)});
        } else {
            outcome.cleanedIDs.push_back(item.id);
        }
        done += countedSize(item);
        if (progress) {
            // The divisor is at least 1, so items that are all of size 0 report 0 instead of
            // dividing by zero.
            progress(std::min(
                static_cast<double>(done) / static_cast<double>(std::max<std::int64_t>(total, 1)), 1.0));
        }
    }
    if (progress) {
        // An empty list, or one with nothing but zero sizes, would otherwise end without reaching
        // 1.0.
        progress(1.0);
    }
    return outcome;
}

// Simulators and the Trash branch off before the general checks because each has its own test of
// the location. For the rest the order is existence, policy, then mode, so a vanished item reads
// as not found rather than as protected.
std::optional<std::string> CleanupExecutor::clean(const CleanerItem& item, CleanupMode mode) const {
    const fs::path path = platform::files::standardized(item.path);
    switch (item.category) {
    case CleanerCategory::simulators:
        return cleanSimulator(path);
    case CleanerCategory::systemTrash:
        return emptyTrash(path);
    default:
        break;
    }
    // A relative path would depend on the working directory, so it is treated like one that isn't
    // there.
    if (!path.is_absolute() || !environment_.entries->status(path).exists()) {
        return loc("cleaner.error.fileNotFound");
    }
    if (!policy_.allows(path)) {
        return protectedPath();
    }
    if (mode == CleanupMode::deletePermanently) {
        // Permanent deletion can't be undone, so both marks are required: a regenerable item whose
        // risk is not `safe` is refused here, while `moveToTrash` would hand it to the mover.
        if (!item.isRegenerable || item.risk != CleanupRisk::safe) {
            return loc("cleaner.error.notRegenerable");
        }
        // Through the held folders, never by path again: what the policy just
        // allowed may be swapped for a link before the removal reaches it.
        if (auto removed = CleanupRemoval(policy_).remove(path); !removed) {
            return CleanupFailureText::ofRemoval(removed.error());
        }
        return std::nullopt;
    }
    if (!trash_.moveItem) {
        // A mover made without a Trash has nowhere to put it.
        return loc("cleaner.error.noTrashOnVolume");
    }
    if (auto moved = trash_.moveItem(path); !moved) {
        return moved.error();
    }
    return std::nullopt;
}

// The callback gets a bare device id, not a path, so the path must first prove that it names a
// device in the expected folder. A name like `device_set.plist` fails the UUID test; a UUID in
// another folder fails the comparison of the resolved parent below.
std::optional<std::string> CleanupExecutor::cleanSimulator(const fs::path& path) const {
    const std::string name = path.filename().string();
    if (!platform::canonicalUUIDString(name) || !policy_.allows(path)) {
        return protectedPath();
    }
    const auto parent = environment_.entries->resolved(path.parent_path());
    if (!parent ||
        platform::files::standardized(*parent) != platform::files::standardized(simulatorDevices_)) {
        return protectedPath();
    }
    return deleteSimulator_(name);
}

// Expects the path of the Trash's `files` folder, but uses it just to confirm the place: what gets
// opened is `trashFolder_`, and the sibling folders are emptied as well. It stops at the first
// failure, and what was removed by then stays removed.
std::optional<std::string> CleanupExecutor::emptyTrash(const fs::path& path) const {
    if (!trashFolder_ || !path.is_absolute()) {
        return protectedPath();
    }
    const auto& entries = *environment_.entries;
    const fs::path files = *trashFolder_ / "files";
    // The Trash is known by where it is, never by where a link leads.
    if (entries.status(*trashFolder_).isLink() || entries.status(files).isLink() ||
        entries.status(path).isLink()) {
        return protectedPath();
    }
    // `trashFolder_` had its links resolved in the constructor, so a path that runs through a
    // linked data home still matches here.
    if (entries.resolved(path) != files) {
        return protectedPath();
    }
    if (!entries.status(path).exists()) {
        return loc("cleaner.error.folderNotFound");
    }
    // From here on only descriptors: the Trash lies in the data folder, which
    // the policy refuses to every other rule, so the held folders take the
    // place of its check. A folder on the way swapped for a link since the
    // checks above stops the descent.
    const CleanupRemoval removal(policy_);
    auto opened = removal.openWithoutLinks(*trashFolder_);
    if (!opened) {
        return opened.error().failure == CleanupRemoval::Failure::NotFound
                   ? loc("cleaner.error.folderNotFound")
                   : CleanupFailureText::ofRemoval(opened.error());
    }
    const auto& trash = *opened.value();
    // `files` comes before `info`: if emptying it fails, the method returns with the records in
    // `info` untouched for what is left.
    for (const auto folderName : kTrashFolders) {
        const std::string name(folderName);
        const auto status = entries.status(trash, name);
        if (status.kind == EntryKind::Missing) {
            continue;
        }
        if (status.isLink()) {
            return protectedPath();
        }
        if (!status.isFolder()) {
            // Not a Trash folder; not ours to remove either.
            continue;
        }
        auto folder = entries.openFolder(trash, name);
        if (!folder) {
            const int code = folder.error().code;
            return code == ELOOP || code == ENOTDIR ? loc("cleaner.error.changed")
                                                    : CleanupFailureText::ofSystemError(folder.error());
        }
        // The open handle must be the very entry looked at above; another folder put under the
        // same name in between is left alone.
        if (!entries.status(*folder.value()).sameEntry(status)) {
            return loc("cleaner.error.changed");
        }
        if (auto emptied = removal.empty(*folder.value()); !emptied) {
            return CleanupFailureText::ofRemoval(emptied.error());
        }
    }
    const std::string sizes(kTrashSizesCache);
    // The size cache goes last, once the folders it describes are empty. A Trash without one is no
    // failure.
    if (entries.status(trash, sizes).kind != EntryKind::Missing) {
        if (auto removed = removal.removeEntry(trash, sizes); !removed) {
            return CleanupFailureText::ofRemoval(removed.error());
        }
    }
    return std::nullopt;
}

std::optional<std::string> CleanupExecutor::deleteWithSimctl(platform::ToolLauncher& launcher,
                                                             const std::string& udid) {
    const auto result = TimedProcess::run(launcher, std::string(kSimulatorTool), {"simctl", "delete", udid},
                                          kSimulatorDeletionLimitSeconds, false);
    // No result at all and a nonzero exit status give the user the same text.
    if (!result || result->status != 0) {
        return loc("cleaner.error.simulator");
    }
    return std::nullopt;
}
