#pragma once

#include <cstddef>

// How many rows of a long history a clipboard list builds. A history may
// hold thousands of pinned texts: a list builds a batch of rows from the
// top, and another each time the user scrolls to less than a page above the
// last one built, so opening, searching and a new copy cost what is on
// screen, not what is stored. Pure.
namespace ClipboardLazyRows {

// The rows built at first, and added at a time.
inline constexpr std::size_t batch = 24;

// The rows to build for a list of `total` entries with `built` built now,
// scrolled to `offset` of `maximum` with `page` points shown: one batch more
// while less than a page lies below what shows and rows are left.
std::size_t extended(std::size_t built, std::size_t total, int offset, int maximum, int page);

// Enough rows to show row `index` (counted from 0) with a batch after it.
std::size_t reaching(std::size_t built, std::size_t index, std::size_t total);

} // namespace ClipboardLazyRows
