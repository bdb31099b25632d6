#pragma once

#include "Platform/MountTable.h"
#include "Platform/Trash.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The desktop's Trash as file managers keep it: an entry goes into
// `files/<name>` of a Trash folder, beside `info/<name>.trashinfo` telling
// where it came from and when it left. Entries of the home's file system go
// to the home Trash `<data home>/Trash`; entries of another mounted file
// system to `<its top>/.Trash-<uid>`, made owner-only when missing, since a
// rename cannot cross file systems and copying would leave a half-moved
// entry behind on failure. When that folder cannot be made or is not a
// private folder of ours, the entry stays where it is.
//
// The record is created first, exclusively, so that it reserves the name
// against any other program trashing at the same moment; the entry is then
// renamed in without replacing anything, or the record goes again.
//
// Stateless apart from what it is given; any thread, in parallel.
class FreedesktopTrash final : public Trash {
public:
    // Tries of numbered names ("name.2.ext", …) before giving up.
    static constexpr int kMaxNameAttempts = 1000;

    // `dataHome` is `$XDG_DATA_HOME` (made when missing); `mounts` outlives
    // the Trash.
    FreedesktopTrash(std::filesystem::path dataHome, const MountTable& mounts,
                     unsigned userID = currentUserID());

    Expected<std::filesystem::path, TrashError> moveToTrash(const std::filesystem::path& path) override;
    // Only from `files/` of a Trash this backend fills (the home one or a
    // volume's `.Trash-<uid>`). Every folder on the way to `original` is
    // entered by name without following a link; missing ones are made with
    // the default mode. Across file systems the entry is copied (files,
    // folders, links as links, modes and times kept) and the Trash's copy
    // removed only once the whole copy stands; a failed copy is taken back.
    Expected<void, TrashError> restore(const std::filesystem::path& inTrash,
                                       const std::filesystem::path& original) override;

    // `path` with every byte but letters, digits, "-._~" and "/" written as
    // %XX, as the records keep it.
    static std::string percentEncoded(std::string_view path);
    // The whole record for `originalPath` (written as the record keeps it:
    // absolute in the home Trash, relative to the top in a volume's).
    static std::string infoText(const std::string& originalPath, std::time_t deletedAt);
    // The `attempt`th name tried for `name`: the name itself, then
    // "stem.N.ext"; shortened so that its record's name stays within a file
    // name's length.
    static std::string candidateName(const std::string& name, int attempt);

    // Deeper trees than this are not copied across file systems.
    static constexpr int kMaxCopyDepth = 128;

private:
    std::filesystem::path dataHome_;
    const MountTable& mounts_;
    unsigned userID_;
};

} // namespace platform
