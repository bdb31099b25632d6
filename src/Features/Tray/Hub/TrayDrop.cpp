/*
 * Turns a drop into one posted pass: the items are resolved in order, the files found go to the
 * shelf as a single batch, and the callback hears how much the shelf grew. That number comes from
 * the shelf's size before and after, not from the number of files dropped.
 */
#include "Features/Tray/Hub/TrayDrop.h"

#include "Features/Tray/FileShelf/Services/DroppedItemURLResolver.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Platform/RunLoop.h"

#include <filesystem>

namespace TrayDrop {

void add(Providers providers, FileShelfService& shelf, platform::RunLoop& loop, Completion then) {
    loop.post([providers = std::move(providers), &shelf, then = std::move(then)] {
        std::vector<std::filesystem::path> urls;
        for (const auto& provider : providers) {
            if (!provider) {
                continue;
            }
            if (auto url = DroppedItemURLResolver::extractActualFileURL(*provider)) {
                urls.push_back(std::move(*url));
            }
        }
        if (urls.empty()) {
            return;
        }
        const std::size_t before = shelf.items().get().size();
        shelf.addItems(urls);
        const std::size_t after = shelf.items().get().size();
        if (then) {
            then(addedCount(before, after));
        }
    });
}

// Compares before subtracting because the sizes are unsigned: 5 then 7 gives 2, while 5 then 3
// would wrap to a huge number and gives 0 instead.
std::int64_t addedCount(std::size_t before, std::size_t after) {
    // A cleanup run by the batch can shrink the shelf: that is no negative addition.
    return after > before ? static_cast<std::int64_t>(after - before) : 0;
}

} // namespace TrayDrop
