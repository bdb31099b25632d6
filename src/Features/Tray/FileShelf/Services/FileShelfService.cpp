/*
 * Keeps the shelf as one published list that is replaced as a whole, never edited in place.
 * Construction loads the stored list, follows its bookmarks and then drops what no longer
 * resolves. An add, removal or restore builds a new list, publishes it through setItems and then
 * calls save, which writes whatever is published at that moment. Paths are compared as text in two
 * strengths: standardizedPath leaves links alone, while resolvedKey follows them at the cost of
 * disk access.
 */
#include "Features/Tray/FileShelf/Services/FileShelfService.h"

#include "Core/Architecture/JSONFileStoreCoding.h"
#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/SystemServices/TrashPath.h"
#include "Platform/MountTable.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path defaultStorageURL() {
    return TavrinEnvironment::shared().dataDirectory() / FileShelfService::kFileName;
}

// "." and ".." resolved and no trailing slash; links are not followed.
std::string standardizedPath(const fs::path& url) {
    // "/a/b/../c/" normalizes to "/a/c/" and ends as "/a/c". The size test in the loop keeps the
    // root "/" from becoming empty.
    std::string text = url.lexically_normal().native();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

// The standardized path with links resolved as far as they exist (a loop
// keeps the path as written).
std::string resolvedKey(const fs::path& url) {
    std::error_code ec;
    auto resolved = fs::weakly_canonical(url.lexically_normal(), ec);
    return standardizedPath(ec ? url : resolved);
}

// Something is there, through links (a dangling link is nothing).
bool fileExists(const fs::path& url) {
    std::error_code ec;
    return fs::exists(url, ec);
}

} // namespace

// storageURL_ is declared before store_, so it is ready when the store is built. The store must
// read the member, because the parameter has been moved from by then.
FileShelfService::FileShelfService(std::optional<fs::path> storageURL, fs::path home, Dependencies d)
    : storageURL_(storageURL ? std::move(*storageURL) : defaultStorageURL()), home_(std::move(home)),
      bookmarks_(d.bookmarks), mounts_(d.mounts),
      store_(storageURL_, JSONOutputFormatting{}, d.background, d.runLoop, d.clock) {
    // Both published values feed the one willChange_ signal. The subscriptions capture this; their
    // set is the last member declared, so it is destroyed before the values it listens to.
    auto forward = [this](const platform::Signal&) { willChange_.send({}); };
    forwardWillChange_.add(items_.subscribeWillChange(forward));
    forwardWillChange_.add(skippedByLimit_.subscribeWillChange(forward));
    loadItemsFromDisk();
    cleanupInvalidItems();
}

// Reads items_, so callers must publish with setItems first; the other order would write the
// previous list.
void FileShelfService::save() {
    // A failed write is logged by the store; the shelf stays as published and
    // the next change rewrites it whole.
    (void)store_.saveSync(items_.get());
}

void FileShelfService::setItems(std::vector<FileShelfItem> items) {
    items_.set(std::move(items));
}

bool FileShelfService::isInTrash(const fs::path& url) const {
    return TrashPath::contains(url, home_, mounts_);
}

std::optional<platform::BookmarkResolution>
FileShelfService::resolveBookmark(const FileShelfItem& item) const {
    if (!item.bookmarkData) {
        return std::nullopt;
    }
    // The second lookup runs only when the first finds nothing. A stale result counts as found and
    // is returned, so the caller has to look at isStale.
    if (auto found = bookmarks_.resolve(*item.bookmarkData, false)) {
        return found;
    }
    return bookmarks_.resolve(*item.bookmarkData, true);
}

void FileShelfService::loadItemsFromDisk() {
    auto stored = store_.loadSync();
    if (!stored) {
        return;
    }
    bool changed = false;
    for (auto& item : *stored) {
        auto found = resolveBookmark(item);
        // An entry that cannot be resolved stays in the list as stored; cleanupInvalidItems
        // decides later whether its file is really gone.
        if (!found) {
            continue;
        }
        auto bookmark = item.bookmarkData;
        if (found->isStale) {
            // If no fresh bookmark can be made, the stale one is kept, since it did just lead to
            // the file.
            if (auto fresh = bookmarks_.bookmarkData(found->url)) {
                bookmark = std::move(fresh);
                changed = true;
            }
        }
        auto size = FileShelfItem::formattedSize(found->url).value_or(item.fileSizeFormatted);
        // The entry is rebuilt around the found path but keeps its id, so removeItem still matches
        // it.
        item = FileShelfItem(item.id, found->url, FileShelfItem::displayName(found->url), std::move(size),
                             std::move(bookmark));
    }
    setItems(std::move(*stored));
    // Only a renewed bookmark causes a write here. A new path or size alone is published and
    // reaches the disk with the next save.
    if (changed) {
        save();
    }
}

std::optional<FileShelfItem> FileShelfService::resolveItem(const FileShelfItem& item) const {
    // The stored path wins over the bookmark: if something exists there, the entry comes back
    // unchanged, or is dropped when that place is a Trash, and the bookmark is not consulted.
    if (fileExists(item.fileURL)) {
        if (isInTrash(item.fileURL)) {
            return std::nullopt;
        }
        return item;
    }
    auto found = resolveBookmark(item);
    if (!found || !fileExists(found->url) || isInTrash(found->url)) {
        return std::nullopt;
    }
    // The file was found at another place, so a bookmark is made for that place; the old one
    // serves if this fails.
    auto bookmark = bookmarks_.bookmarkData(found->url);
    if (!bookmark) {
        bookmark = item.bookmarkData;
    }
    auto size = FileShelfItem::formattedSize(found->url).value_or(item.fileSizeFormatted);
    return FileShelfItem(item.id, found->url, FileShelfItem::displayName(found->url), std::move(size),
                         std::move(bookmark));
}

void FileShelfService::cleanupInvalidItems() {
    const auto& log = TavrinLog::fileShelf();
    std::set<std::string> seen;
    std::vector<FileShelfItem> kept;
    for (const auto& item : items_.get()) {
        auto resolved = resolveItem(item);
        if (!resolved) {
            log.info("Elemento quitado del estante (borrado o en la Papelera): %{private}s", item.fileName);
            continue;
        }
        // Duplicates are judged after resolving. If the first entry's file moved from /d/a to /d/b
        // and a second entry already names /d/b, both resolve to /d/b and the second is dropped.
        if (!seen.insert(standardizedPath(resolved->fileURL)).second) {
            log.info("Elemento duplicado quitado del estante: %{private}s", item.fileName);
            continue;
        }
        if (resolved->fileURL != item.fileURL) {
            log.info("Elemento movido o renombrado en el estante: %{private}s", resolved->fileName);
        }
        kept.push_back(std::move(*resolved));
    }
    // An unchanged list is neither published nor written, so a cleanup with nothing to do causes
    // no signal and no disk access.
    if (kept != items_.get()) {
        setItems(std::move(kept));
        save();
    }
}

void FileShelfService::addItem(const fs::path& from) {
    const auto& log = TavrinLog::fileShelf();
    // The limit is tested before duplicates, so on a full shelf even a file already there is
    // reported as refused.
    if (static_cast<int>(items_->size()) >= maxItemLimit) {
        log.notice("Límite de %ld archivos alcanzado", static_cast<long>(maxItemLimit));
        skippedByLimit_.set(1);
        return;
    }
    const std::string key = standardizedPath(from);
    const auto& list = items_.get();
    if (std::any_of(list.begin(), list.end(),
                    [&](const FileShelfItem& item) { return standardizedPath(item.fileURL) == key; })) {
        log.debug("Archivo duplicado omitido: %{private}s", FileShelfItem::displayName(from));
        return;
    }
    auto next = list;
    next.emplace_back(from, bookmarks_);
    // The name is copied out because next is moved away before the log line needs it.
    const std::string name = next.back().fileName;
    setItems(std::move(next));
    save();
    log.info("Archivo agregado al estante: %{private}s", name);
}

void FileShelfService::addItems(const std::vector<fs::path>& from) {
    const auto& log = TavrinLog::fileShelf();
    std::set<std::string> seen;
    for (const auto& item : items_.get()) {
        seen.insert(resolvedKey(item.fileURL));
    }
    auto next = items_.get();
    long added = 0;
    long skipped = 0;
    for (const auto& url : from) {
        // Repeats are passed over before the limit is looked at, so they do not count as refused.
        // With 28 entries and five paths of which two are the same new file, two are added and two
        // are skipped.
        if (!seen.insert(resolvedKey(url)).second) {
            continue;
        }
        if (static_cast<int>(next.size()) < maxItemLimit) {
            next.emplace_back(url, bookmarks_);
            ++added;
        } else {
            ++skipped;
        }
    }
    // Set on each call, also to 0, which clears the count of an earlier add.
    skippedByLimit_.set(static_cast<int>(skipped));
    if (skipped > 0) {
        log.notice("Tope de %ld archivos: %ld sin añadir", static_cast<long>(maxItemLimit), skipped);
    }
    if (added > 0) {
        setItems(std::move(next));
        save();
        log.info("Se agregaron %ld archivo(s) al estante", added);
    }
}

void FileShelfService::removeItem(const std::string& id) {
    auto next = items_.get();
    std::erase_if(next, [&](const FileShelfItem& item) { return item.id == id; });
    setItems(std::move(next));
    save();
}

void FileShelfService::clearAll() {
    setItems({});
    save();
}

void FileShelfService::restoreItems(const std::vector<FileShelfItem>& restored) {
    const auto& now = items_.get();
    std::set<std::string> onShelf;
    for (const auto& item : now) {
        onShelf.insert(standardizedPath(item.fileURL));
    }
    // A loaded list is not cut to the limit, so the difference can be negative; without the clamp,
    // 30 - 32 would turn into a huge unsigned number. With 29 entries there is room for one.
    const auto room = static_cast<std::size_t>(std::max(maxItemLimit - static_cast<int>(now.size()), 0));
    std::vector<FileShelfItem> next;
    for (const auto& item : restored) {
        // Inserting into the set also catches repeats within the restored list itself.
        if (next.size() < room && onShelf.insert(standardizedPath(item.fileURL)).second) {
            next.push_back(item);
        }
    }
    if (next.empty()) {
        return;
    }
    const auto count = static_cast<long>(next.size());
    // now refers to the published vector, so its entries must be copied behind the restored ones
    // before setItems replaces it. The count is taken earlier to cover the restored entries alone.
    next.insert(next.end(), now.begin(), now.end());
    setItems(std::move(next));
    save();
    TavrinLog::fileShelf().info("Se devolvieron %ld archivo(s) al estante", count);
    // A restored file may have moved or been deleted while off the shelf. This writes a second
    // time only if the cleanup alters the list.
    cleanupInvalidItems();
}
