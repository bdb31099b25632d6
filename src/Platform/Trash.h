#pragma once

#include "Platform/Expected.h"

#include <filesystem>

namespace platform {

// Why an entry did not go to the Trash. Whatever the reason, it is still
// where it was: nothing is ever copied or deleted.
struct TrashError final {
    enum class Kind {
        // Nothing is at the path (a dangling link is something).
        NotFound,
        // The entry is a Trash folder or lies inside one.
        InTrash,
        // The entry's file system has no Trash that can be used (none can be
        // made at its top, or the one there is not a private folder of ours).
        NoTrashOnVolume,
        // The system refused a step; `cause` carries errno.
        System,
    };

    Kind kind = Kind::System;
    Error cause;
};

// The user's Trash, as the desktop's file managers see it: whatever is moved
// here they list with where it came from, and can put back.
//
// Calls block on the file system: make them from a background thread, any
// one, in parallel if need be.
class Trash {
public:
    virtual ~Trash() = default;

    // Moves the entry at the absolute `path` (a link itself, never what it
    // points to) into the Trash of its file system and answers where it now
    // lies.
    virtual Expected<std::filesystem::path, TrashError> moveToTrash(const std::filesystem::path& path) = 0;
    // Puts the entry at `inTrash` (in a Trash's `files/`) back at the absolute
    // `original`, whose parent folders are made as needed, never replacing
    // what stands there; its record in `info/` goes with it. Across file
    // systems it is copied, then removed. Links are never followed.
    virtual Expected<void, TrashError> restore(const std::filesystem::path& inTrash,
                                               const std::filesystem::path& original) {
        (void)inTrash;
        (void)original;
        return TrashError{TrashError::Kind::System, Error{38, "restore"}};
    }
};

} // namespace platform
