#pragma once

#include "Shared/Models/ZodizPage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a notch page's options section shows under its visibility card, and
// the values its pickers offer, apart from the widgets. Pure; any thread.
namespace ZodizModuleOptions {

// The blocks under the visibility card, top to bottom.
enum class Block {
    // The title's hold before it scrolls (marqueeHoldDelay).
    marquee,
    // How long the clipboard keeps its entries (clipboardRetentionDays).
    retention,
    // Whether copied images are kept (clipboardSaveImages).
    images,
    // The apps whose copies are skipped (clipboardExcludedBundleIDs).
    excludedApps,
    // One line of text for a page that has nothing to set.
    hint,
};

std::vector<Block> blocks(ZodizPage page);

// The hint line of a page that shows one.
struct Hint final {
    std::string_view icon;
    std::string_view textKey;
};
std::optional<Hint> hint(ZodizPage page);

// The pickers' choices in order: localized titles and the values stored.
std::vector<std::pair<std::string, double>> marqueeDelays();
std::vector<std::pair<std::string, std::int64_t>> retentionDays();

} // namespace ZodizModuleOptions
