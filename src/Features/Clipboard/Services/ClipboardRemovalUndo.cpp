// Removal with undo: a removal takes the entries out of their list at once
// and keeps them for a few seconds; undo puts them back where they were, and
// the image files go only once the removal is final.
#include "Features/Clipboard/Services/ClipboardMonitorService.h"

#include "Platform/Identifiers.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <utility>

namespace {

// Splits the list in one pass, keeping the order of both halves. Offsets refer to the list before
// anything was taken: removing B and D from A, B, C, D gives offsets 1 and 3 and leaves A, C.
template <class Record>
std::vector<ClipboardRemoval::Placed<Record>> takeOut(std::vector<Record>& list,
                                                      const std::function<bool(const Record&)>& predicate) {
    std::vector<ClipboardRemoval::Placed<Record>> placed;
    std::vector<Record> kept;
    kept.reserve(list.size());
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (predicate(list[index])) {
            placed.push_back({static_cast<int>(index), list[index]});
        } else {
            kept.push_back(list[index]);
        }
    }
    list = std::move(kept);
    return placed;
}

// Entries must go back lowest offset first, so that each finds the ones before it in place. With A
// and C taken from A, B, C, D, inserting C first would give B, D, C and finally A, B, D, C.
template <class Record> auto byOffset(std::vector<ClipboardRemoval::Placed<Record>> placed) {
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.offset < b.offset; });
    return placed;
}

template <class Record> void insertAt(std::vector<Record>& list, int offset, Record item) {
    // Negative offsets are raised to 0 before the unsigned cast, which would otherwise make them
    // huge. An offset of 9 in a list of 4 appends.
    const auto index = std::min(static_cast<std::size_t>(std::max(offset, 0)), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
}

} // namespace

void ClipboardMonitorService::removeTexts(const std::function<bool(const TextItem&)>& predicate) {
    auto list = items_.get();
    auto placed = takeOut(list, predicate);
    // Without a match nothing is saved, and an earlier removal still waiting keeps its undo.
    if (placed.empty()) {
        return;
    }
    items_.set(std::move(list));
    saveItemsToDisk(false);
    stage(ClipboardRemoval{platform::makeUUIDString(), std::move(placed), {}});
}

void ClipboardMonitorService::removeImageItems(const std::function<bool(const ImageClipItem&)>& predicate) {
    auto list = imageItems_.get();
    auto placed = takeOut(list, predicate);
    if (placed.empty()) {
        return;
    }
    imageItems_.set(std::move(list));
    // The index drops the entries now while their files stay for undo. If the program dies within
    // the window, those files are orphans for a sweep.
    writeImageIndex();
    stage(ClipboardRemoval{platform::makeUUIDString(), {}, std::move(placed)});
}

void ClipboardMonitorService::stage(ClipboardRemoval removal) {
    // Only one removal can wait at a time, so staging a new one makes the previous one final and
    // deletes its image files.
    commitPendingRemoval();
    // Copied before the move below, because the timer callback needs it to recognise its own
    // removal.
    const auto id = removal.id;
    pendingRemoval_.set(std::move(removal));
    std::weak_ptr<ClipboardMonitorService*> weak = self_;
    // On the boot-time clock: the window counts time while the machine sleeps.
    removalCommitTask_ = platform::BootTimeJob::after(bootTimers_, undoWindow, [weak, id] {
        // The callback holds only a weak pointer, so it does nothing once the service has let go
        // of `self_`.
        auto self = weak.lock();
        if (!self) {
            return;
        }
        auto& service = **self;
        const auto& pending = service.pendingRemoval_.get();
        // A callback that belongs to an earlier removal must not cut short the window of the
        // current one.
        if (!pending || pending->id != id) {
            return;
        }
        service.commitPendingRemoval();
    });
}

// Does nothing when no removal waits, so it can be called at any time. Texts need no work here,
// since removeTexts already saved the list without them.
void ClipboardMonitorService::commitPendingRemoval() {
    removalCommitTask_.cancel();
    if (!pendingRemoval_.get()) {
        return;
    }
    auto removal = std::move(*pendingRemoval_.get());
    pendingRemoval_.set(std::nullopt);
    for (const auto& placed : removal.images) {
        discardImageFiles(placed.item);
    }
}

void ClipboardMonitorService::undoRemoval() {
    removalCommitTask_.cancel();
    if (!pendingRemoval_.get()) {
        return;
    }
    auto removal = std::move(*pendingRemoval_.get());
    // Cleared before the entries return, so a later commit cannot delete the files of images that
    // are back in the list.
    pendingRemoval_.set(std::nullopt);
    if (!removal.texts.empty()) {
        insertRestoredTexts(removal);
        saveItemsToDisk(false);
    }
    if (!removal.images.empty()) {
        insertRestoredImages(removal);
        writeImageIndex();
    }
}

// Offsets are not adjusted for texts copied during the window: an entry from offset 1 returns to
// index 1 even if a new copy has pushed the others down.
void ClipboardMonitorService::insertRestoredTexts(const ClipboardRemoval& removal) {
    auto list = items_.get();
    for (auto& placed : byOffset(removal.texts)) {
        auto same = std::find_if(list.begin(), list.end(), [&](const TextItem& item) {
            return UnicodeText::canonicallyEqual(item.content, placed.item.content);
        });
        if (same != list.end()) {
            // Copied again during the window: the fresh copy stays where it
            // is, and takes the pin (a pin is never cleared here).
            same->isPinned = same->isPinned || placed.item.isPinned;
            continue;
        }
        insertAt(list, placed.offset, std::move(placed.item));
    }
    items_.set(std::move(list));
}

void ClipboardMonitorService::insertRestoredImages(const ClipboardRemoval& removal) {
    auto list = imageItems_.get();
    std::vector<ImageClipItem> superseded;
    for (auto& placed : byOffset(removal.images)) {
        auto same = std::find_if(list.begin(), list.end(), [&](const ImageClipItem& item) {
            return item.contentHash == placed.item.contentHash;
        });
        if (same != list.end()) {
            same->isPinned = same->isPinned || placed.item.isPinned;
            // The fresh copy has files under its own ID, so those of the old entry are no longer
            // needed. They are deleted after the merged list is published.
            superseded.push_back(placed.item);
            continue;
        }
        insertAt(list, placed.offset, std::move(placed.item));
    }
    imageItems_.set(std::move(list));
    for (const auto& item : superseded) {
        discardImageFiles(item);
    }
}

// Looks only at the current list, so images in a pending removal are untouched and can still be
// undone. The predicate runs more than once per entry and must give the same answer each time.
void ClipboardMonitorService::removeImagesNow(const std::function<bool(const ImageClipItem&)>& predicate) {
    const auto& current = imageItems_.get();
    if (std::none_of(current.begin(), current.end(), predicate)) {
        return;
    }
    auto list = current;
    std::vector<ImageClipItem> removed;
    // Runs from the back, because an erase shifts only later entries, which were already checked.
    // The test precedes the decrement, so three entries are visited as 2, 1, 0 and an empty list
    // not at all.
    for (auto index = list.size(); index-- > 0;) {
        if (predicate(list[index])) {
            removed.push_back(list[index]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    imageItems_.set(std::move(list));
    for (const auto& item : removed) {
        discardImageFiles(item);
    }
    writeImageIndex();
}
