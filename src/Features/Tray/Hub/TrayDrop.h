#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DroppedItem;
class FileShelfService;

namespace platform {
class RunLoop;
}

// Puts what was dropped on the tray's hub tile or the hub window onto the
// shelf. Main thread only.
namespace TrayDrop {

using Providers = std::vector<std::shared_ptr<const DroppedItem>>;
// How many files went onto the shelf; 0 when all were there already or the
// shelf was full.
using Completion = std::function<void(std::int64_t added)>;

// Returns at once; the work runs next on `loop`, so the drop is answered
// before any item is looked at. The items are resolved one after the other
// in their order, those that name no file on this machine are skipped, and
// the files found go onto the shelf in one batch. With no file found the
// shelf is left alone and `then` is not called. The work belongs to no view:
// it runs to its end even when the drop target has gone. The shelf must
// outlive it.
void add(Providers providers, FileShelfService& shelf, platform::RunLoop& loop, Completion then);

// What a batch added, from the shelf's sizes before and after it.
std::int64_t addedCount(std::size_t before, std::size_t after);

} // namespace TrayDrop
