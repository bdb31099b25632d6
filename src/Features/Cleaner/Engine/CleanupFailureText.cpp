/*
 * Maps error codes and failure kinds to localized texts: a kind with a meaning of its own gets a
 * fixed text, and the `System` kinds of removal and Trash errors are passed on to the errno table
 * in `ofSystemError`.
 */
#include "Features/Cleaner/Engine/CleanupFailureText.h"

#include "Core/Localization/Loc.h"

#include <cerrno>
#include <cstring>

namespace CleanupFailureText {

std::string ofSystemError(const platform::Error& error) {
    switch (error.code) {
    case EACCES:
    case EPERM:
        return loc("cleaner.error.permission");
    case EROFS:
        return loc("cleaner.error.readOnly");
    case EBUSY:
    case ETXTBSY:
        return loc("cleaner.error.busy");
    case ENOSPC:
    case EDQUOT:
        return loc("cleaner.error.diskFull");
    case ENOENT:
        return loc("cleaner.error.fileNotFound");
    case ENOTEMPTY:
        return loc("cleaner.error.notEmpty");
    case EEXIST:
        return loc("cleaner.error.exists");
    case EXDEV:
        return loc("cleaner.error.otherFileSystem");
    // Code 0 is no errno value, and `strerror` would describe it as success, so the error's own
    // message is shown.
    case 0:
        return loc("cleaner.error.system", error.message);
    default:
        return loc("cleaner.error.system", std::string(std::strerror(error.code)));
    }
}

std::string ofRemoval(const CleanupRemoval::Error& error) {
    using Failure = CleanupRemoval::Failure;
    // Just `System` leaves this switch. The other kinds drop `cause`, so a `Changed` that carries
    // ELOOP still reads as changed and not in the system's words.
    switch (error.failure) {
    case Failure::Refused:
        return loc("cleaner.error.protectedPath");
    case Failure::NotFound:
        return loc("cleaner.error.fileNotFound");
    case Failure::Changed:
        return loc("cleaner.error.changed");
    case Failure::OtherFileSystem:
        return loc("cleaner.error.otherFileSystem");
    case Failure::TooDeep:
        return loc("cleaner.error.tooDeep");
    case Failure::System:
        break;
    }
    return ofSystemError(error.cause);
}

std::string ofTrash(const platform::TrashError& error) {
    using Kind = platform::TrashError::Kind;
    // `cause` matters for `System` alone, as in `ofRemoval`: with EROFS it ends as the read-only
    // text.
    switch (error.kind) {
    case Kind::NotFound:
        return loc("cleaner.error.fileNotFound");
    case Kind::InTrash:
        return loc("cleaner.error.alreadyInTrash");
    case Kind::NoTrashOnVolume:
        return loc("cleaner.error.noTrashOnVolume");
    case Kind::System:
        break;
    }
    return ofSystemError(error.cause);
}

} // namespace CleanupFailureText
