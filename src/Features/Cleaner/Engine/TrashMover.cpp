#include "Features/Cleaner/Engine/TrashMover.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Features/Cleaner/Engine/CleanupFailureText.h"
#include "Platform/Trash.h"

namespace fs = std::filesystem;

TrashMover TrashMover::system(platform::Trash& trash) {
    return TrashMover{[&trash](const fs::path& path) -> MoveResult {
        // Asked at every move, not when the mover is made: a mover copied
        // into a test still refuses. With no environment built yet nobody
        // can say this is not a test run.
        if (!TavrinEnvironment::hasShared() || TavrinEnvironment::shared().isRunningTests()) {
            return std::string(kRealTrashBlockedInTests);
        }
        auto moved = trash.moveToTrash(path);
        if (!moved) {
            return CleanupFailureText::ofTrash(moved.error());
        }
        return std::optional<fs::path>(std::move(moved.value()));
    }};
}
