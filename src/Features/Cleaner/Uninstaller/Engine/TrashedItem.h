#pragma once

#include <filesystem>

// One item that went to the Trash: the unit of undo.
struct TrashedItem final {
    // Where it stood.
    std::filesystem::path original;
    // Where the Trash put it.
    std::filesystem::path inTrash;
    friend bool operator==(const TrashedItem&, const TrashedItem&) = default;
};
