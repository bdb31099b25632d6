#pragma once

#include <cstdint>

// How ordinary items are cleaned; the Trash is always emptied and a
// simulator always deleted, whatever the mode.
enum class CleanupMode : std::uint8_t {
    moveToTrash,
    deletePermanently,
};
