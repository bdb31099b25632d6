/*
 * Removes files and folder trees through open folder handles, so that a step acts on a name inside
 * a folder already held and not on a path that may lead elsewhere by then. `remove` starts at the
 * home folder and answers to the policy; `openWithoutLinks`, `empty` and `removeEntry` serve
 * callers who have settled the place themselves. `remove` and `removeEntry` look at the entry and
 * pass that look to `removeLookedAt`, which empties a folder with `removeFolderContents` before
 * removing it. Entries found on another file system are left in place and reported.
 */
#include "Features/Cleaner/Engine/CleanupRemoval.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using platform::EntryKind;
using platform::FileEntries;

namespace {

using Error = CleanupRemoval::Error;
using Failure = CleanupRemoval::Failure;

Error failure(Failure kind, platform::Error cause = {}) {
    return Error{kind, std::move(cause)};
}

// An open folder failing with ELOOP or ENOTDIR has had a link or a file put
// in its place since it was looked at.
Failure failureOfOpen(const platform::Error& error) {
    return (error.code == ELOOP || error.code == ENOTDIR) ? Failure::Changed : Failure::System;
}

// One folder on the stack of the walk, with its listing and how far that has been worked through.
struct Level final {
    // Null for the folder being emptied, whose handle belongs to the caller.
    std::unique_ptr<FileEntries::Folder> folder;
    std::vector<std::string> names;
    std::size_t next = 0;
    // Its name inside the level above; empty for the folder being emptied.
    std::string name;
    // Set when something inside was left behind, which keeps this folder and the ones above it
    // from being removed.
    bool incomplete = false;
};

} // namespace

// Asks the policy about the path, descends by name to the parent folder, then asks again about the
// same names before touching the entry. The second answer is needed because the disk may have
// changed during the descent.
platform::Expected<void, Error> CleanupRemoval::remove(const fs::path& path) const {
    // The names to descend by are taken on both sides of the policy's answer:
    // a link put on the way and taken out again around the check would
    // otherwise lead the names somewhere the check never saw.
    const auto components = policy_.relativeComponents(path);
    // An empty list leaves no name to remove, and `back()` below needs one.
    if (!components || components->empty() || !policy_.allows(path)) {
        return failure(Failure::Refused);
    }
    if (policy_.relativeComponents(path) != components) {
        return failure(Failure::Changed);
    }
    const auto& entries = policy_.entries();
    auto opened = entries.openFolder(policy_.home());
    if (!opened) {
        return failure(failureOfOpen(opened.error()), opened.error());
    }
    std::unique_ptr<FileEntries::Folder> parent = std::move(opened.value());
    if (!policy_.onHomeFileSystem(entries.status(*parent))) {
        return failure(Failure::Changed);
    }
    // Stops one short of the end, as the last name is the entry to remove: for `.cache/app/data`
    // it opens `.cache`, then `app`, and leaves `data` to be looked up in `parent`.
    for (std::size_t i = 0; i + 1 < components->size(); ++i) {
        auto next = entries.openFolder(*parent, (*components)[i]);
        if (!next) {
            return failure(next.error().code == ENOENT ? Failure::NotFound : failureOfOpen(next.error()),
                           next.error());
        }
        if (!policy_.onHomeFileSystem(entries.status(*next.value()))) {
            return failure(Failure::OtherFileSystem);
        }
        // The folder above is released once the next one is open, so the descent holds at most two
        // handles.
        parent = std::move(next.value());
    }
    // The names reached are the names checked; the entry itself may have
    // changed since, so it is judged again as it is now.
    if (policy_.refuses(*components)) {
        return failure(Failure::Refused);
    }
    const auto& name = components->back();
    const auto status = entries.status(*parent, name);
    switch (status.kind) {
    case EntryKind::Missing:
        return failure(Failure::NotFound);
    case EntryKind::Unreadable:
        return failure(Failure::System, platform::Error::fromErrno(status.error, name));
    // A link in the last place is neither followed nor removed here; it counts as a change.
    case EntryKind::SymbolicLink:
        return failure(Failure::Changed);
    default:
        break;
    }
    if (!policy_.onHomeFileSystem(status)) {
        return failure(Failure::OtherFileSystem);
    }
    return removeLookedAt(*parent, name, status);
}

// Opens the parts one by one from the root, so a link anywhere on the way fails the open instead
// of being followed. The policy's rules are not asked, so the caller must know the place is the
// right one. The handle returned belongs to the caller.
platform::Expected<std::unique_ptr<FileEntries::Folder>, Error>
CleanupRemoval::openWithoutLinks(const fs::path& path) const {
    if (!path.is_absolute()) {
        return failure(Failure::Refused);
    }
    const auto& entries = policy_.entries();
    auto opened = entries.openFolder(path.root_path());
    if (!opened) {
        return failure(failureOfOpen(opened.error()), opened.error());
    }
    std::unique_ptr<FileEntries::Folder> folder = std::move(opened.value());
    for (const auto& part : path.relative_path()) {
        const std::string name = part.string();
        // A trailing slash gives an empty last part: `/a/b/` yields `a`, `b` and an empty name.
        if (name.empty()) {
            continue;
        }
        // `..` would climb out of the folder held, so dot parts are refused rather than resolved.
        if (name == "." || name == "..") {
            return failure(Failure::Refused);
        }
        auto next = entries.openFolder(*folder, name);
        if (!next) {
            return failure(next.error().code == ENOENT ? Failure::NotFound : failureOfOpen(next.error()),
                           next.error());
        }
        folder = std::move(next.value());
    }
    return folder;
}

platform::Expected<void, Error> CleanupRemoval::empty(const FileEntries::Folder& folder) const {
    return removeFolderContents(folder);
}

// Rests on the caller's handle for the place and does not ask the policy's rules. Unlike in
// `remove`, a link is not refused: it takes the non-folder way in `removeLookedAt`.
platform::Expected<void, Error> CleanupRemoval::removeEntry(const FileEntries::Folder& parent,
                                                            const std::string& name) const {
    const auto& entries = policy_.entries();
    const auto status = entries.status(parent, name);
    switch (status.kind) {
    case EntryKind::Missing:
        return failure(Failure::NotFound);
    case EntryKind::Unreadable:
        return failure(Failure::System, platform::Error::fromErrno(status.error, name));
    default:
        break;
    }
    // An entry on another file system than its parent is a mount point, and its content belongs
    // elsewhere.
    if (!status.sameFileSystem(entries.status(parent))) {
        return failure(Failure::OtherFileSystem);
    }
    return removeLookedAt(parent, name, status);
}

// `status` must be the look the caller has just taken at `name`: it decides between file and
// folder, and it identifies the folder once that is open.
platform::Expected<void, Error> CleanupRemoval::removeLookedAt(const FileEntries::Folder& parent,
                                                               const std::string& name,
                                                               const platform::EntryStatus& status) const {
    const auto& entries = policy_.entries();
    if (status.kind != EntryKind::Folder) {
        if (auto removed = entries.remove(parent, name, false); !removed) {
            return failure(Failure::System, removed.error());
        }
        return {};
    }
    auto folder = entries.openFolder(parent, name);
    if (!folder) {
        return failure(failureOfOpen(folder.error()), folder.error());
    }
    // The name may have come to mean another folder since the look, and that one's content must
    // not be emptied.
    if (!entries.status(*folder.value()).sameEntry(status)) {
        return failure(Failure::Changed);
    }
    auto emptied = removeFolderContents(*folder.value());
    // The handle is closed before the folder itself is removed. If emptying failed, the folder
    // still has content, so its removal isn't tried.
    folder.value().reset();
    if (!emptied) {
        return emptied;
    }
    if (auto removed = entries.remove(parent, name, true); !removed) {
        return failure(Failure::System, removed.error());
    }
    return {};
}

// Walks the tree depth first with its own stack instead of recursion. It goes on past failures
// within the tree, removes what it can and returns the first error noted. If `a/x` can be removed
// and `b/y` can't, `a` goes, `b` stays and the error of `y` is returned.
platform::Expected<void, Error> CleanupRemoval::removeFolderContents(const FileEntries::Folder& top) const {
    const auto& entries = policy_.entries();
    // Everything removed lies on the emptied folder's own file system: a
    // mount inside holds another's content.
    const auto topStatus = entries.status(top);
    // If `top` itself can't be looked at, no entry passes this test, so nothing is removed.
    const auto onTopFileSystem = [&](const platform::EntryStatus& status) {
        return status.exists() && topStatus.exists() && status.sameFileSystem(topStatus);
    };
    std::optional<Error> first;
    const auto note = [&](Error error) {
        if (!first) {
            first = std::move(error);
        }
    };
    // Levels below the top; the top itself is the caller's.
    std::vector<Level> levels;
    const auto listed = [&](const FileEntries::Folder& folder) -> std::optional<std::vector<std::string>> {
        // A read-only folder of the user's (a module cache, say) is opened up
        // so that what they chose to remove can go.
        entries.makeOwnerAccessible(folder);
        auto names = entries.list(folder);
        if (!names) {
            note(failure(Failure::System, names.error()));
            return std::nullopt;
        }
        return std::move(names.value());
    };
    auto topNames = listed(top);
    if (!topNames) {
        // `listed` notes an error whenever it returns nothing, so `first` is set here.
        return *first;
    }
    levels.push_back(Level{nullptr, std::move(*topNames), 0, {}, false});
    while (!levels.empty()) {
        Level& level = levels.back();
        const FileEntries::Folder& folder = level.folder ? *level.folder : top;
        // The listing is used up, so the folder is closed and then removed from the level above,
        // unless something in it was left.
        if (level.next == level.names.size()) {
            const bool incomplete = level.incomplete;
            // Copied out because `pop_back` destroys the level, which also closes its handle
            // before the removal below.
            const std::string name = level.name;
            levels.pop_back();
            // The top was just finished; it is emptied but not removed.
            if (levels.empty()) {
                break;
            }
            Level& above = levels.back();
            const FileEntries::Folder& aboveFolder = above.folder ? *above.folder : top;
            // Removing a folder with leftovers would fail, so the flag is passed up instead:
            // something left in `a/b/c` keeps `c`, `b` and `a`.
            if (incomplete) {
                above.incomplete = true;
            } else if (auto removed = entries.remove(aboveFolder, name, true); !removed) {
                note(failure(Failure::System, removed.error()));
                above.incomplete = true;
            }
            continue;
        }
        // `next` moves on before the entry is handled, so a `continue` below can't bring the same
        // name up again.
        const std::string name = level.names[level.next++];
        const auto status = entries.status(folder, name);
        // An entry gone since the listing is what was wanted, not a failure.
        if (status.kind == EntryKind::Missing) {
            continue;
        }
        if (status.kind == EntryKind::Unreadable) {
            note(failure(Failure::System, platform::Error::fromErrno(status.error, name)));
            level.incomplete = true;
            continue;
        }
        if (!onTopFileSystem(status)) {
            // A mount point inside: its content is another file system's.
            note(failure(Failure::OtherFileSystem));
            level.incomplete = true;
            continue;
        }
        if (status.kind != EntryKind::Folder) {
            if (auto removed = entries.remove(folder, name, false); !removed) {
                note(failure(Failure::System, removed.error()));
                level.incomplete = true;
            }
            continue;
        }
        // The stack counts the top as well: with a limit of 3, folders two levels below the top
        // are still opened, and one a level deeper is noted and left. As each level below the top
        // holds a handle, this also bounds the open handles.
        if (levels.size() >= kMaxDepth) {
            note(failure(Failure::TooDeep));
            level.incomplete = true;
            continue;
        }
        auto child = entries.openFolder(folder, name);
        // The open comes after the look, so the handle is compared with it; a folder that was
        // exchanged is left with its content.
        if (!child || !entries.status(*child.value()).sameEntry(status)) {
            note(child ? failure(Failure::Changed) : failure(failureOfOpen(child.error()), child.error()));
            level.incomplete = true;
            continue;
        }
        auto names = listed(*child.value());
        // The reason was noted by `listed`, so the flag is all that is missing here.
        if (!names) {
            level.incomplete = true;
            continue;
        }
        // `level` may move when the stack grows.
        levels.push_back(Level{std::move(child.value()), std::move(*names), 0, name, false});
    }
    if (first) {
        return *first;
    }
    return {};
}
