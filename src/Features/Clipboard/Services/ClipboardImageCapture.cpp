// The image half of the clipboard history: the image test of a copy, copied
// image data and image files, the image index and its files, copy back,
// pins and thumbnails.
#include "Features/Clipboard/Services/ClipboardMonitorService.h"

std::shared_ptr<ClipboardImageStore> ClipboardMonitorService::makeImageStore(const std::filesystem::path&) {
    return nullptr;
}

void ClipboardMonitorService::loadImagesFromDisk() {}

void ClipboardMonitorService::captureCopiedFiles(const std::vector<std::string>&,
                                                 const std::vector<std::string>&) {}

void ClipboardMonitorService::captureImageData(const std::vector<std::string>&,
                                               const std::optional<std::string>&,
                                               const std::vector<std::string>&) {}

void ClipboardMonitorService::storeImage(std::vector<std::uint8_t>, std::function<void(bool)> done) {
    if (done) {
        done(false);
    }
}

void ClipboardMonitorService::writeImageIndex() {
    imageIndexStore_.saveSync(imageItems_.get());
}

void ClipboardMonitorService::discardImageFiles(const ImageClipItem& item) {
    thumbnailCache_.erase(item.id);
}

bool ClipboardMonitorService::isImage(const std::vector<std::string>&, const std::optional<std::string>&) {
    return false;
}

bool ClipboardMonitorService::isWebAddress(std::string_view) {
    return false;
}

std::vector<std::string> ClipboardMonitorService::imageFiles(const platform::Pasteboard&) {
    return {};
}

bool ClipboardMonitorService::copyToClipboard(const ImageClipItem&) {
    return false;
}

std::filesystem::path ClipboardMonitorService::imageFileURL(const ImageClipItem& item) const {
    return imageDirectory() / item.imageFileName();
}

std::shared_ptr<const platform::RGBAImage> ClipboardMonitorService::thumbnail(const ImageClipItem&) {
    return nullptr;
}

void ClipboardMonitorService::toggleImagePin(const std::string&) {}

void ClipboardMonitorService::removeImage(const std::string& id) {
    removeImageItems([&id](const ImageClipItem& item) { return item.id == id; });
}

void ClipboardMonitorService::clearUnpinnedImages() {
    removeImageItems([](const ImageClipItem& item) { return !item.isPinned; });
}

void ClipboardMonitorService::clearAllImages() {
    removeImageItems([](const ImageClipItem&) { return true; });
}

void ClipboardMonitorService::ingestImageFiles(std::vector<std::string>, std::vector<std::string>,
                                               std::vector<std::string>, std::function<void(int)> done) {
    if (done) {
        done(0);
    }
}
