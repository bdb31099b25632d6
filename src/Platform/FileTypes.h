#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The desktop's view of what kind of file a file is.
//
// Any thread; a call may read the file's first bytes, so it blocks for one
// small read. Never fails: an unknown kind answers empty.
class FileTypes {
public:
    virtual ~FileTypes() = default;

    // The file's MIME type followed by every type it inherits from (e.g. a
    // shell script: "application/x-shellscript", then "text/plain"); empty
    // when the file cannot be typed.
    virtual std::vector<std::string> mimeTypeAndAncestors(const std::filesystem::path& path) const = 0;
};

} // namespace platform
