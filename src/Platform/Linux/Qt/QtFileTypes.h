#pragma once

#include "Platform/FileTypes.h"

namespace platform {

// The shared MIME database's answer (QMimeDatabase): by name and, where the
// name leaves it open, by the file's first bytes. Only regular files are
// read, so a FIFO or device in a file's place is typed by name alone.
class QtFileTypes final : public FileTypes {
public:
    std::vector<std::string> mimeTypeAndAncestors(const std::filesystem::path& path) const override;
};

} // namespace platform
