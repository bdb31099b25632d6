#include "Features/Cleaner/Engine/TrashMover.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Features/Cleaner/Engine/CleanupFailureText.h"
#include "Platform/Trash.h"

namespace fs = std::filesystem;

namespace {

// Asked at every call, not when the mover is made: a mover copied into a
// test still refuses. With no environment built yet nobody can say this is
// not a test run.
bool realTrashBlocked() {
    return !TavrinEnvironment::hasShared() || TavrinEnvironment::shared().isRunningTests();
}

} // namespace

TrashMover TrashMover::system(platform::Trash& trash) {
    TrashMover mover;
    mover.moveItem = [&trash](const fs::path& path) -> MoveResult {
        if (realTrashBlocked()) {
            return std::string(kRealTrashBlockedInTests);
        }
        auto moved = trash.moveToTrash(path);
        if (!moved) {
            return CleanupFailureText::ofTrash(moved.error());
        }
        return std::optional<fs::path>(std::move(moved.value()));
    };
    mover.restoreItem = [&trash](const fs::path& inTrash,
                                 const fs::path& original) -> platform::Expected<void, std::string> {
        if (realTrashBlocked()) {
            return std::string(kRealTrashBlockedInTests);
        }
        if (auto restored = trash.restore(inTrash, original); !restored) {
            return CleanupFailureText::ofTrash(restored.error());
        }
        return {};
    };
    return mover;
}
