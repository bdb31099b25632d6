#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Features/Tray/FileShelf/Models/FileShelfItem.h"

#include <filesystem>
#include <vector>

namespace platform {
class Alerts;
class FileBookmarks;
class FileTypes;
class Pasteboard;
class Workspace;
} // namespace platform

// What the tray does with its files besides previewing, sending and
// dragging them: show one in the file manager, open it, copy its path, copy
// files. Opening a program or a script (or a link leading to one) asks
// first, with Cancel as the default answer. None of the results of the
// desktop's calls is looked at: a missing file simply does not open.
//
// Main thread only; the question blocks in the alert's own loop. The
// composition root builds the one instance; `shared()` returns it.
class ShelfActionService final : public SharedInstance<ShelfActionService> {
public:
    struct Dependencies {
        platform::Workspace& workspace;
        platform::Pasteboard& pasteboard;
        platform::Alerts& alerts;
        platform::FileBookmarks& bookmarks;
        // None: files are judged by extension and execute bit alone.
        const platform::FileTypes* fileTypes = nullptr;
    };

    explicit ShelfActionService(Dependencies dependencies);

    ShelfActionService(const ShelfActionService&) = delete;
    ShelfActionService& operator=(const ShelfActionService&) = delete;

    void revealInFinder(const FileShelfItem& item);
    // Opens the entry's own address (not its link's target).
    void open(const FileShelfItem& item);
    // The plain path as text (no escapes).
    void copyPath(const FileShelfItem& item);
    // The files as file URLs, for a file manager to paste as copies; an
    // empty list leaves the clipboard as it is.
    void copyFiles(const std::vector<std::filesystem::path>& urls);

private:
    Dependencies d_;
};
