/*
 * Decides how many rows a list should have built, growing in batches and capped at the total.
 */
#include "Features/Clipboard/ViewModels/ClipboardLazyRows.h"

#include <algorithm>

namespace ClipboardLazyRows {

std::size_t extended(std::size_t built, std::size_t total, int offset, int maximum, int page) {
    if (built >= total) {
        return total;
    }
    // Exactly one page left also extends: 24 built of 30 gives 30, not 48.
    if (maximum - offset > page) {
        return built;
    }
    return std::min(total, built + batch);
}

std::size_t reaching(std::size_t built, std::size_t index, std::size_t total) {
    if (index < built) {
        return std::min(built, total);
    }
    return std::min(total, index + 1 + batch);
}

} // namespace ClipboardLazyRows
