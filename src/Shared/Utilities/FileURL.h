#pragma once

#include "Platform/FileURL.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// File URLs of the core: a std::filesystem::path holds the absolute path;
// these give its "file://" text and back (see Platform/FileURL.h, which the
// backends share).

inline std::string fileURLString(const std::filesystem::path& path) {
    return platform::fileURLString(path);
}

inline std::optional<std::filesystem::path> pathFromFileURL(std::string_view url) {
    return platform::pathFromFileURL(url);
}
