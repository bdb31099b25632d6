// The image half of the clipboard history: the image test of a copy, copied
// image data and image files, the image index and its files, copy back,
// pins and thumbnails.
//
// Everything that decodes, encodes, hashes or touches a copied file runs on
// Background; the steps between run on the main loop and read the state
// again each time they resume (the setting, the list, the newest hash),
// since captures can overlap and the settings can change meanwhile.
#include "Features/Clipboard/Services/ClipboardMonitorService.h"

#include "Core/Architecture/JSONFileStoreCoding.h"
#include "Core/Architecture/TavrinLog.h"
#include "Features/Clipboard/Services/ClipboardImageFiles.h"
#include "Features/Clipboard/Services/ClipboardImageStore.h"
#include "Platform/Files.h"
#include "Platform/Identifiers.h"
#include "Shared/Utilities/UnicodeText.h"
#include "Shared/Utilities/WebURL.h"

#include <algorithm>

namespace files = platform::files;

namespace {

// Image files taken from one copy.
constexpr std::size_t kMaxCopiedFiles = 10;
// The byte budget of a stored PNG.
constexpr std::int64_t kMaxStoredBytes = 10'485'760;
// The most pixels a copy back also offers as TIFF.
constexpr std::int64_t kMaxTIFFPixels = 36'000'000;
// A thumbnail file is a few kilobytes; anything far larger is not ours.
constexpr std::size_t kThumbnailReadLimit = 4u * 1024u * 1024u;

bool contains(const std::vector<std::string>& types, std::string_view type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What reading one copied file gave: whether it takes one of the places of
// a copy, and its bytes when they were read.
struct CopiedFile {
    bool isImage = false;
    std::optional<std::vector<std::uint8_t>> data;
};

// A copied file's bytes, for the image files among a copy. The open never
// waits (a FIFO or a device in the file's place is refused), only a regular
// file is read, and the read stops once past the largest input preparation
// looks at: its size as the file system reports it is not trusted (a /proc
// file says 0 and goes on). A folder is never an image, whatever its name; a
// file named as an image is one even when it cannot be read; one whose name
// says nothing of its kind is one only when its first bytes say so.
CopiedFile readCopiedImage(const std::string& path) {
    auto bytes = files::readFile(path, static_cast<std::size_t>(ClipboardImageStore::kMaxInputBytes));
    const bool silent = ClipboardImageFiles::nameIsSilent(path);
    if (!bytes) {
        return {!silent && bytes.error().kind != files::ReadFailure::Folder, std::nullopt};
    }
    const auto data = bytesOf(*bytes);
    if (silent && !ClipboardImageFiles::typeFromMagic(data.first(std::min<std::size_t>(data.size(), 16)))) {
        return {};
    }
    return {true, std::vector<std::uint8_t>(data.begin(), data.end())};
}

} // namespace

std::shared_ptr<ClipboardImageStore>
ClipboardMonitorService::makeImageStore(const std::filesystem::path& directory) {
    return std::make_shared<ClipboardImageStore>(directory);
}

bool ClipboardMonitorService::isImage(const std::vector<std::string>& types,
                                      const std::optional<std::string>& text) {
    if (!contains(types, platform::pasteboardType::png) && !contains(types, platform::pasteboardType::tiff)) {
        return false;
    }
    if (contains(types, platform::pasteboardType::fileURL) ||
        contains(types, platform::pasteboardType::rtf)) {
        return false;
    }
    if (!contains(types, platform::pasteboardType::plainText)) {
        return true;
    }
    if (!text) {
        return false;
    }
    // An image copied from a web page carries its address as text; an image
    // with any other text is a text.
    return isWebAddress(*text);
}

bool ClipboardMonitorService::isWebAddress(std::string_view text) {
    const auto trimmed = UnicodeText::trimmed(text);
    if (trimmed.empty()) {
        return false;
    }
    // The grammar refuses every blank, so an address with a space inside is none.
    const auto url = WebURL::parse(trimmed);
    return url && url->isWeb();
}

std::vector<std::string> ClipboardMonitorService::imageFiles(const platform::Pasteboard& pasteboard) {
    // Told by name only: the main loop never opens a copied file. A name
    // without an extension (often a folder) is kept for its first bytes to
    // decide when it is read, in the background, so no count is taken here:
    // the walk stops once ten of them turned out to be images.
    std::vector<std::string> images;
    for (const auto& path : pasteboard.fileURLs()) {
        if (ClipboardImageFiles::typeFromName(path) || ClipboardImageFiles::nameIsSilent(path)) {
            images.push_back(path);
        }
    }
    return images;
}

void ClipboardMonitorService::loadImagesFromDisk() {
    const auto indexFile = imageIndexStore_.fileURL();
    const auto folder = imageDirectory();
    const auto asideBefore = setAsideNamesOf(indexFile);
    auto loaded = imageIndexStore_.loadSync();
    if (!loaded) {
        // Missing, damaged or unreadable: the files in the folder belong to
        // entries no index names any more. Sweeping them would lose every
        // image of a damaged index, so the folder goes aside with it.
        if (files::isPrivateDirectoryCandidate(folder)) {
            const auto names = imageStore_->listFiles();
            if ((!names || !names->empty()) && !setImageFolderAside(asideBefore)) {
                imageFolderNotSetAside_ = true;
                TavrinLog::app().error("Portapapeles: no se guardarán imágenes hasta que otro inicio aparte "
                                       "la carpeta de imágenes");
            }
        }
        return;
    }
    auto names = imageStore_->listFiles();
    if (!names && files::entryExists(folder)) {
        // A folder that cannot be listed, a link or someone else's: which
        // files exist is unknown, so the index stays as it is and nothing is swept.
        TavrinLog::app().error(
            "Portapapeles: no se puede leer la carpeta de imágenes; el índice se conserva");
        imageItems_.set(std::move(*loaded));
        return;
    }
    const std::set<std::string, std::less<>> present =
        names ? std::set<std::string, std::less<>>(names->begin(), names->end())
              : std::set<std::string, std::less<>>{};
    std::vector<ImageClipItem> kept;
    kept.reserve(loaded->size());
    for (auto& item : *loaded) {
        if (present.contains(item.imageFileName())) {
            kept.push_back(std::move(item));
        }
    }
    const bool dropped = kept.size() != loaded->size();
    imageItems_.set(std::move(kept));
    imageStore_->removeOrphanFiles(imageItems_.get());
    if (dropped) {
        writeImageIndex();
    }
}

std::set<std::string> ClipboardMonitorService::setAsideNamesOf(const std::filesystem::path& indexFile) {
    std::set<std::string> names;
    const std::string prefix = indexFile.filename().string() + ".corrupt-";
    std::error_code error;
    for (std::filesystem::directory_iterator it(indexFile.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        auto name = it->path().filename().string();
        if (name.starts_with(prefix)) {
            names.insert(std::move(name));
        }
    }
    return names;
}

bool ClipboardMonitorService::setImageFolderAside(const std::set<std::string>& indexAsideBefore) {
    // The stamp of the index just set aside, so the two are found together;
    // a fresh one when the index was missing or stayed in place.
    const auto indexFile = imageIndexStore_.fileURL();
    const std::string prefix = indexFile.filename().string() + ".corrupt-";
    std::string stamp = platform::setAsideStamp(clock_.now());
    for (const auto& name : setAsideNamesOf(indexFile)) {
        if (!indexAsideBefore.contains(name)) {
            stamp = name.substr(prefix.size());
            break;
        }
    }
    const auto aside = files::setAsideFolder(imageDirectory(), stamp);
    if (!aside) {
        TavrinLog::app().error("Portapapeles: no se pudo apartar la carpeta de imágenes: %{public}s",
                               aside.error().message);
        return false;
    }
    TavrinLog::app().notice(
        "Portapapeles: índice de imágenes ausente o dañado; la carpeta se conserva como %{public}s",
        aside->filename().string());
    return true;
}

void ClipboardMonitorService::captureCopiedFiles(const std::vector<std::string>& types,
                                                 const std::vector<std::string>& sourceBundleIDs) {
    auto paths = imageFiles(pasteboard_);
    if (paths.empty()) {
        return;
    }
    std::weak_ptr<ClipboardMonitorService*> weak = self_;
    runLoop_.post([weak, paths = std::move(paths), types, sourceBundleIDs]() mutable {
        const auto self = weak.lock();
        if (self && *self) {
            (*self)->ingestImageFiles(std::move(paths), std::move(types), std::move(sourceBundleIDs));
        }
    });
}

void ClipboardMonitorService::captureImageData(const std::vector<std::string>& types,
                                               const std::optional<std::string>& text,
                                               const std::vector<std::string>& sourceBundleIDs) {
    auto data = pasteboard_.data(platform::pasteboardType::png);
    if (!data || data->empty()) {
        data = pasteboard_.data(platform::pasteboardType::tiff);
    }
    if (!data || data->empty()) {
        return;
    }
    std::weak_ptr<ClipboardMonitorService*> weak = self_;
    runLoop_.post([weak, data = std::move(*data), types, text, sourceBundleIDs]() mutable {
        const auto self = weak.lock();
        if (!self || !*self) {
            return;
        }
        auto& service = **self;
        // The values of this moment: the setting or the exclusions may have
        // changed since the poll.
        if (!service.savesImages_.get() || !isImage(types, text) ||
            shouldIgnore(types, sourceBundleIDs, service.excludedBundleIDs_)) {
            return;
        }
        service.storeImage(std::move(data), {});
    });
}

void ClipboardMonitorService::ingestImageFiles(std::vector<std::string> paths, std::vector<std::string> types,
                                               std::vector<std::string> sourceBundleIDs,
                                               std::function<void(int)> done) {
    if (!savesImages_.get() || imageFolderNotSetAside_ ||
        shouldIgnore(types, sourceBundleIDs, excludedBundleIDs_)) {
        if (done) {
            done(0);
        }
        return;
    }
    // One file after the other: read in the background, stored, then the next.
    struct Walk {
        std::vector<std::string> paths;
        std::size_t next = 0;
        std::size_t taken = 0;
        int recorded = 0;
        std::function<void(int)> done;
        std::function<void()> step;
    };
    auto walk = std::make_shared<Walk>();
    walk->paths = std::move(paths);
    walk->done = std::move(done);
    std::weak_ptr<ClipboardMonitorService*> weak = self_;
    std::weak_ptr<Walk> weakWalk = walk;
    walk->step = [weak, weakWalk] {
        const auto self = weak.lock();
        const auto walk = weakWalk.lock();
        if (!self || !*self || !walk) {
            return;
        }
        auto& service = **self;
        if (walk->next == walk->paths.size() || walk->taken == kMaxCopiedFiles) {
            auto finished = std::move(walk->done);
            const int recorded = walk->recorded;
            walk->step = nullptr;
            if (finished) {
                finished(recorded);
            }
            return;
        }
        const std::string path = walk->paths[walk->next++];
        service.background_.deliver<CopiedFile>(
            service.runLoop_, [path] { return readCopiedImage(path); },
            [weak, walk](CopiedFile file) {
                const auto self = weak.lock();
                if (!self || !*self) {
                    return;
                }
                walk->taken += file.isImage ? 1 : 0;
                if (!file.data) {
                    walk->step();
                    return;
                }
                (*self)->storeImage(std::move(*file.data), [walk](bool recorded) {
                    walk->recorded += recorded ? 1 : 0;
                    walk->step();
                });
            });
    };
    walk->step();
}

void ClipboardMonitorService::storeImage(std::vector<std::uint8_t> data, std::function<void(bool)> done) {
    auto finish = [done](bool result) {
        if (done) {
            done(result);
        }
    };
    if (imageCodec_ == nullptr || imageFolderNotSetAside_) {
        finish(false);
        return;
    }
    std::weak_ptr<ClipboardMonitorService*> weak = self_;
    const platform::ImageCodec* codec = imageCodec_;
    using MaybePrepared = std::optional<ClipboardImageStore::Prepared>;
    background_.deliver<std::shared_ptr<MaybePrepared>>(
        runLoop_,
        [codec, data = std::move(data)] {
            return std::make_shared<MaybePrepared>(
                ClipboardImageStore::prepare(*codec, data, kMaxStoredBytes));
        },
        [weak, finish](std::shared_ptr<MaybePrepared> prepared) {
            const auto self = weak.lock();
            if (!self || !*self) {
                return;
            }
            auto& service = **self;
            // Refused, or the setting went off while it was prepared.
            if (!*prepared || !service.savesImages_.get()) {
                finish(false);
                return;
            }
            const std::string hash = (*prepared)->hash;
            auto list = service.imageItems_.get();
            if (!list.empty() && list.front().contentHash == hash) {
                finish(false);
                return;
            }
            const auto same = std::find_if(list.begin(), list.end(), [&](const ImageClipItem& item) {
                return item.contentHash == hash;
            });
            if (same != list.end()) {
                ImageClipItem moved = *same;
                moved.timestamp = service.clock_.now();
                list.erase(same);
                list.insert(list.begin(), std::move(moved));
                service.imageItems_.set(std::move(list));
                service.writeImageIndex();
                finish(true);
                return;
            }
            ImageClipItem entry;
            entry.id = platform::makeUUIDString();
            entry.timestamp = service.clock_.now();
            entry.pixelWidth = (*prepared)->pixelWidth;
            entry.pixelHeight = (*prepared)->pixelHeight;
            entry.byteCount = static_cast<std::int64_t>((*prepared)->png.size());
            entry.contentHash = hash;
            auto store = service.imageStore_;
            service.background_.deliver<bool>(
                service.runLoop_, [store, prepared, entry] { return store->write(**prepared, entry); },
                [weak, finish, entry, store](bool written) {
                    const auto self = weak.lock();
                    if (!self || !*self) {
                        return;
                    }
                    if (!written) {
                        finish(false);
                        return;
                    }
                    auto& service = **self;
                    auto list = service.imageItems_.get();
                    // Another capture of the same picture finished while this
                    // one was written: one entry is enough.
                    if (std::any_of(list.begin(), list.end(), [&](const ImageClipItem& item) {
                            return item.contentHash == entry.contentHash;
                        })) {
                        store->deleteFiles(entry);
                        finish(false);
                        return;
                    }
                    list.insert(list.begin(), entry);
                    std::vector<ImageClipItem> trimmed;
                    auto unpinned = std::count_if(list.begin(), list.end(),
                                                  [](const ImageClipItem& item) { return !item.isPinned; });
                    for (auto it = list.end(); it != list.begin() && unpinned > service.maxImageItems_;) {
                        --it;
                        if (!it->isPinned) {
                            trimmed.push_back(*it);
                            it = list.erase(it);
                            --unpinned;
                        }
                    }
                    service.imageItems_.set(std::move(list));
                    for (const auto& item : trimmed) {
                        service.discardImageFiles(item);
                    }
                    service.removeExpiredItems(service.clock_.now());
                    service.writeImageIndex();
                    finish(true);
                });
        });
}

void ClipboardMonitorService::writeImageIndex() {
    if (imageFolderNotSetAside_) {
        return;
    }
    imageIndexStore_.saveSync(imageItems_.get());
}

void ClipboardMonitorService::discardImageFiles(const ImageClipItem& item) {
    imageStore_->deleteFiles(item);
    thumbnailCache_.erase(item.id);
}

bool ClipboardMonitorService::copyToClipboard(const ImageClipItem& item) {
    auto png = imageStore_->readFile(item.imageFileName(),
                                     static_cast<std::size_t>(ClipboardImageStore::kMaxInputBytes));
    if (!png) {
        return false;
    }
    // Some programs take only TIFF from the clipboard; past the pixel bound
    // its uncompressed bytes grow too large to offer, so PNG alone.
    std::vector<platform::PasteboardItem> offered;
    offered.push_back({std::string(platform::pasteboardType::png), std::move(*png)});
    if (imageCodec_ != nullptr &&
        std::int64_t{item.pixelWidth} * std::int64_t{item.pixelHeight} <= kMaxTIFFPixels) {
        if (auto tiff = imageCodec_->encodeTIFF(offered.front().data)) {
            offered.push_back({std::string(platform::pasteboardType::tiff), std::move(*tiff)});
        }
    }
    pasteboard_.write(std::move(offered));
    lastChangeCount_ = pasteboard_.changeCount();
    auto list = imageItems_.get();
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const ImageClipItem& entry) { return entry.id == item.id; });
    if (found != list.end()) {
        ImageClipItem moved = *found;
        moved.timestamp = clock_.now();
        list.erase(found);
        list.insert(list.begin(), std::move(moved));
        imageItems_.set(std::move(list));
        writeImageIndex();
    }
    return true;
}

std::filesystem::path ClipboardMonitorService::imageFileURL(const ImageClipItem& item) const {
    return imageDirectory() / item.imageFileName();
}

std::shared_ptr<const platform::RGBAImage> ClipboardMonitorService::thumbnail(const ImageClipItem& item) {
    if (const auto cached = thumbnailCache_.find(item.id); cached != thumbnailCache_.end()) {
        return cached->second;
    }
    if (imageCodec_ == nullptr) {
        return nullptr;
    }
    const auto bytes = imageStore_->readFile(item.thumbnailFileName(), kThumbnailReadLimit);
    if (!bytes) {
        return nullptr;
    }
    auto image = imageCodec_->decodeOriented(*bytes, ClipboardImageStore::kThumbnailSide);
    if (!image) {
        return nullptr;
    }
    auto shared = std::make_shared<const platform::RGBAImage>(std::move(*image));
    thumbnailCache_[item.id] = shared;
    return shared;
}

void ClipboardMonitorService::toggleImagePin(const std::string& id) {
    auto list = imageItems_.get();
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const ImageClipItem& item) { return item.id == id; });
    if (found == list.end()) {
        return;
    }
    found->isPinned = !found->isPinned;
    imageItems_.set(std::move(list));
    writeImageIndex();
}

void ClipboardMonitorService::removeImage(const std::string& id) {
    removeImageItems([&id](const ImageClipItem& item) { return item.id == id; });
}

void ClipboardMonitorService::clearUnpinnedImages() {
    removeImageItems([](const ImageClipItem& item) { return !item.isPinned; });
}

void ClipboardMonitorService::clearAllImages() {
    removeImageItems([](const ImageClipItem&) { return true; });
}
