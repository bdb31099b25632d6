#pragma once

#include "Platform/StandardPaths.h"

#include <filesystem>
#include <vector>

namespace platform {
class MountTable;
}

// Whether a file lies inside a Trash folder, by the desktop's Trash rules:
// the home Trash `$XDG_DATA_HOME/Trash`, another user's default home Trash
// `/home/<name>/.local/share/Trash`, and on each mounted file system
// `<mount>/.Trash-<uid>` and `<mount>/.Trash/<uid>` (the latter only when
// `.Trash` is a real, sticky folder, never a symbolic link). A Trash folder
// counts as inside itself. Paths are compared as written (case matters) after
// dot segments are resolved; symbolic links are not followed.
namespace TrashPath {

struct Places {
    std::filesystem::path dataHome;
    std::vector<std::filesystem::path> mountPoints;
    unsigned userID = 0;
};

// `$XDG_DATA_HOME` when it is an absolute path, else `home/.local/share`.
Places placesFor(const std::filesystem::path& home, const platform::EnvironmentLookup& environment,
                 const platform::MountTable& mounts, unsigned userID);

bool contains(const std::filesystem::path& url, const Places& places);

// The process's own environment, mount table and user.
bool contains(const std::filesystem::path& url, const std::filesystem::path& home,
              const platform::MountTable& mounts);

} // namespace TrashPath
