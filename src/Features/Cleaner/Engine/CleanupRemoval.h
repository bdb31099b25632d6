#pragma once

#include "Features/Cleaner/Engine/CleanupSafetyPolicy.h"
#include "Platform/Expected.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

// Removes for good what the safety policy allowed, without trusting the path
// a second time: the policy's answer and the removal are separate steps, and
// a folder on the way swapped for a link in between would take a path-based
// removal outside home. So the removal starts from home held open and
// descends by names, never following a link; the entry it reaches is looked
// at again under the policy's rules; a folder is emptied through its own held
// descriptor, each link inside unlinked as a link, and nothing on another
// file system is entered.
//
// Blocks for the whole removal: call it from the cleaning's background task.
// Safe on any thread; it keeps no state between calls. The policy it is made
// with must outlive it.
class CleanupRemoval final {
public:
    // Deeper folders than this keep their content (each level holds one
    // descriptor open while it is emptied).
    static constexpr std::size_t kMaxDepth = 128;

    enum class Failure {
        // The policy refuses the path (now or on the names reached).
        Refused,
        NotFound,
        // What was checked is not what is there any more (a link or another
        // entry took its place on the way).
        Changed,
        // The entry, or something inside it, lies on another file system.
        OtherFileSystem,
        TooDeep,
        // The system refused to list or remove an entry.
        System,
    };

    struct Error final {
        Failure failure = Failure::System;
        // errno and its text for System (the first entry that failed).
        platform::Error cause;
    };

    explicit CleanupRemoval(const CleanupSafetyPolicy& policy) : policy_(policy) {}

    // Removes the entry at `path` and, for a folder, everything in it. What
    // can go goes; the first failure is reported and a folder that could not
    // be emptied stays.
    platform::Expected<void, Error> remove(const std::filesystem::path& path) const;

    // For the one folder the policy keeps out of every rule but its own, the
    // Trash, which is emptied without asking the policy: these keep the same
    // guarantees without it. Opens the folder at the absolute `path`, written
    // with its links resolved, from the root down one name at a time, refusing
    // a link anywhere on the way.
    platform::Expected<std::unique_ptr<platform::FileEntries::Folder>, Error>
    openWithoutLinks(const std::filesystem::path& path) const;
    // Removes everything inside a held folder, as `remove` empties a folder:
    // links unlinked as links, nothing on another file system than the
    // folder's own entered. The folder itself stays.
    platform::Expected<void, Error> empty(const platform::FileEntries::Folder& folder) const;
    // Removes the entry `name` inside a held folder (a link as a link, a
    // folder with what it holds) unless it lies on another file system.
    platform::Expected<void, Error> removeEntry(const platform::FileEntries::Folder& parent,
                                                const std::string& name) const;

private:
    platform::Expected<void, Error> removeFolderContents(const platform::FileEntries::Folder& folder) const;
    // Removes `name`, seen in `parent` as `status` (a folder with what it
    // holds, once it is opened and found to be the entry seen).
    platform::Expected<void, Error> removeLookedAt(const platform::FileEntries::Folder& parent,
                                                   const std::string& name,
                                                   const platform::EntryStatus& status) const;

    const CleanupSafetyPolicy& policy_;
};
