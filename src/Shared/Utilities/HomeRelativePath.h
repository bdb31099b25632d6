#pragma once

#include <filesystem>
#include <string>

// A path as the user reads it, with the home folder written "~". Only whole
// components match: with home "/home/bob", "/home/bob" is "~" and
// "/home/bob/x" is "~/x", while "/home/bobby/x" stays as it is. The home
// folder is taken lexically normalised and, where it exists, with its links
// resolved; the path is compared as given, so a path stored through another
// spelling of the home folder is shown in full. Reads the file system (the
// home folder's links); any thread.
namespace HomeRelativePath {

std::string abbreviate(const std::filesystem::path& path, const std::filesystem::path& home);

} // namespace HomeRelativePath
