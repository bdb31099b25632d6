#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tavrin::testing {

// Makes a file (and its folders) holding `text`; `executable` sets the owner's execute bit.
inline std::filesystem::path makeFile(const std::filesystem::path& path, const std::string& text = "x",
                                      bool executable = false) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    if (executable) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }
    return path;
}

inline std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace tavrin::testing
