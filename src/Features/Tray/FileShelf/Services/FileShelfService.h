#pragma once

#include "Core/Architecture/JSONFileStore.h"
#include "Core/Architecture/SharedInstance.h"
#include "Features/Tray/FileShelf/Models/FileShelfItem.h"
#include "Features/Tray/FileShelf/Services/FileShelfServiceProtocol.h"
#include "Platform/Background.h"
#include "Platform/Clock.h"
#include "Platform/FileBookmarks.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MountTable;
} // namespace platform

// The tray's shelf: at most 30 files in the order they were dropped, kept in
// "fileshelf.json" in the data folder and rewritten whole, compact, after
// every change, in the same call. It follows renamed and moved files through
// their bookmarks and drops files that were deleted or put in a Trash; it
// never touches the files themselves.
//
// Main thread only. The composition root builds the one instance; `shared()`
// returns it.
class FileShelfService final : public FileShelfServiceProtocol, public SharedInstance<FileShelfService> {
public:
    static constexpr const char* kFileName = "fileshelf.json";
    static constexpr int maxItemLimit = 30;

    struct Dependencies {
        platform::Background& background;
        platform::RunLoop& runLoop;
        const platform::Clock& clock;
        const platform::FileBookmarks& bookmarks;
        // For the Trash test.
        const platform::MountTable& mounts;
    };

    // Without `storageURL`, "fileshelf.json" in the environment's data
    // folder. Loads the shelf and cleans it up before returning.
    FileShelfService(std::optional<std::filesystem::path> storageURL, std::filesystem::path home,
                     Dependencies dependencies);

    FileShelfService(const FileShelfService&) = delete;
    FileShelfService& operator=(const FileShelfService&) = delete;

    const std::filesystem::path& storageURL() const { return storageURL_; }

    // FileShelfServiceProtocol
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }
    platform::Published<std::vector<FileShelfItem>>& items() override { return items_; }
    const platform::Published<std::vector<FileShelfItem>>& items() const { return items_; }
    // A full shelf refuses (skippedByLimit 1, nothing written); a file whose
    // standardized path is on the shelf already is left out silently.
    void addItem(const std::filesystem::path& from) override;
    // Removes every entry with the id and saves, also when none had it.
    void removeItem(const std::string& id) override;
    // Empties the shelf and saves; skippedByLimit stays.
    void clearAll() override;
    // Puts entries taken off the shelf back, with their ids and bookmarks,
    // ahead of what is on it now: an entry whose path is on the shelf again
    // is not doubled, entries added since are kept, and restored entries past
    // the limit stay off. Then settles moved and deleted files; saves.
    void restoreItems(const std::vector<FileShelfItem>& restored);

    // Appends the files in order, once each (compared with links resolved,
    // against the shelf and the list itself), as far as the limit allows;
    // skippedByLimit becomes the number refused for the limit (0 included).
    // Saves once when anything was added.
    void addItems(const std::vector<std::filesystem::path>& from);
    // Drops entries whose file is gone or in a Trash and duplicates of an
    // earlier entry's path; follows moved files. Saves only on a change.
    void cleanupInvalidItems();

    // How many files the last add refused because the shelf was full. The
    // shelf page sets it back to 0 when its notice has been shown.
    platform::Published<int>& skippedByLimit() { return skippedByLimit_; }
    const platform::Published<int>& skippedByLimit() const { return skippedByLimit_; }

private:
    void loadItemsFromDisk();
    std::optional<FileShelfItem> resolveItem(const FileShelfItem& item) const;
    std::optional<platform::BookmarkResolution> resolveBookmark(const FileShelfItem& item) const;
    bool isInTrash(const std::filesystem::path& url) const;
    void setItems(std::vector<FileShelfItem> items);
    void save();

    std::filesystem::path storageURL_;
    std::filesystem::path home_;
    const platform::FileBookmarks& bookmarks_;
    const platform::MountTable& mounts_;
    JSONFileStore<std::vector<FileShelfItem>> store_;
    platform::Subject<platform::Signal> willChange_;
    platform::Published<std::vector<FileShelfItem>> items_;
    platform::Published<int> skippedByLimit_{0};
    platform::SubscriptionSet forwardWillChange_;
};
