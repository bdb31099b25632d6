/*
 * Turns copied image bytes into a storable PNG with thumbnail and hash, then files, lists, reads
 * and sweeps the results in one folder. prepare() is static and works in memory: it refuses on
 * size first, then either keeps the input or sends it through render(), and always renders the
 * thumbnail from the original bytes. Its Prepared result is what write() puts on disk under the
 * two names the entry supplies. Apart from the folder path nothing is remembered between calls, so
 * each file operation opens the folder again and gives up quietly when that fails.
 */
#include "Features/Clipboard/Services/ClipboardImageStore.h"

#include "Platform/Files.h"
#include "Platform/Sha256.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace files = platform::files;

namespace {

// The sides are those of the encoded picture, after turning and scaling, so they can differ from
// what the input declares.
struct Rendered {
    std::vector<std::uint8_t> png;
    int width = 0;
    int height = 0;
};

// Decoded upright within `maxSide` and written anew from its pixels, so no
// metadata of the copy survives.
std::optional<Rendered> render(const platform::ImageCodec& codec, std::span<const std::uint8_t> data,
                               int maxSide) {
    auto image = codec.decodeOriented(data, maxSide);
    if (!image || image->width <= 0 || image->height <= 0) {
        return std::nullopt;
    }
    auto png = codec.encodePNG(*image);
    // An encoder that reports success with no bytes counts as failed, so an empty PNG never
    // reaches the store.
    if (!png || png->empty()) {
        return std::nullopt;
    }
    return Rendered{std::move(*png), image->width, image->height};
}

// Borrows the bytes without copying, so the vector must outlive the view. The length is passed
// along because PNG data contains zero bytes.
std::string_view asText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

ClipboardImageStore::ClipboardImageStore(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

bool ClipboardImageStore::isPNG(std::span<const std::uint8_t> data) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length test comes first and keeps std::equal from reading past the end of shorter input.
    return data.size() >= 8 && std::equal(std::begin(kSignature), std::end(kSignature), data.begin());
}

std::optional<ClipboardImageStore::Prepared> ClipboardImageStore::prepare(const platform::ImageCodec& codec,
                                                                          std::span<const std::uint8_t> data,
                                                                          std::int64_t maxBytes) {
    if (data.empty() || static_cast<std::int64_t>(data.size()) > kMaxInputBytes) {
        return std::nullopt;
    }
    // The declared size is judged before any pixels are decoded. The product below is taken in 64
    // bits: 70,000 by 70,000 is 4,900,000,000, more than a 32-bit int holds.
    const auto size = codec.pixelSize(data);
    if (!size || size->width < 1 || size->height < 1) {
        return std::nullopt;
    }
    // Checked here too, so that a clean PNG that merely declares a huge size
    // is never kept for a decoder to meet later.
    if (std::int64_t{size->width} * std::int64_t{size->height} > platform::ImageCodec::kMaxDecodedPixels) {
        return std::nullopt;
    }
    const int longest = std::max(size->width, size->height);

    Rendered stored;
    std::span<const std::uint8_t> storedBytes;
    // The order matters: the metadata scan expects a PNG, so it runs only once the signature has
    // matched. A side of exactly 8,192 still qualifies.
    if (isPNG(data) && longest <= kMaxStoredSide && !hasPersonalMetadata(data)) {
        // Kept byte for byte: nothing is decoded but the thumbnail.
        storedBytes = data;
        stored.width = size->width;
        stored.height = size->height;
    } else {
        // The limit is never above the picture's own longest side: 500 stays 500, while 12,000
        // becomes 8,192.
        auto rendered = render(codec, data, std::min(longest, kMaxStoredSide));
        if (!rendered) {
            return std::nullopt;
        }
        stored = std::move(*rendered);
        storedBytes = stored.png;
    }

    // Only a picture with a side above 2,560 gets a second try, made from the original input. One
    // of 2,000 pixels that is over budget is refused below, as is a larger one whose second render
    // fails.
    if (static_cast<std::int64_t>(storedBytes.size()) > maxBytes &&
        std::max(stored.width, stored.height) > kBudgetSide) {
        if (auto smaller = render(codec, data, kBudgetSide)) {
            stored = std::move(*smaller);
            // The span pointed into the buffer just replaced, so it must be set again before its
            // size is read.
            storedBytes = stored.png;
        }
    }
    if (static_cast<std::int64_t>(storedBytes.size()) > maxBytes) {
        return std::nullopt;
    }

    // For a PNG kept byte for byte this is the only decode, so one with a valid header but
    // unreadable pixels is refused here.
    auto thumbnail = render(codec, data, kThumbnailSide);
    if (!thumbnail) {
        return std::nullopt;
    }

    Prepared prepared;
    prepared.pixelWidth = stored.width;
    prepared.pixelHeight = stored.height;
    prepared.hash = platform::Sha256::hexDigest(storedBytes);
    // Equal pointers mean the bytes were rendered here and can be moved; otherwise they still
    // belong to the caller and are copied.
    prepared.png = storedBytes.data() == stored.png.data()
                       ? std::move(stored.png)
                       : std::vector<std::uint8_t>(storedBytes.begin(), storedBytes.end());
    prepared.thumbnail = std::move(thumbnail->png);
    return prepared;
}

bool ClipboardImageStore::write(const Prepared& prepared, const ImageClipItem& item) const {
    // Only the parents are made here; the folder itself is left to OwnFolder::open. A bare
    // relative name has no parent, and the step is skipped.
    if (directory_.has_parent_path() && !files::createFolders(directory_.parent_path())) {
        return false;
    }
    const auto folder = files::OwnFolder::open(directory_, /*create=*/true);
    if (!folder) {
        return false;
    }
    // One flush of the folder makes both renames durable.
    const bool written =
        folder->writeFileAtomically(item.imageFileName(), asText(prepared.png), 0600, false) &&
        folder->writeFileAtomically(item.thumbnailFileName(), asText(prepared.thumbnail), 0600);
    // A failed image write skips the thumbnail, yet both names are removed, so no half pair stays
    // behind.
    if (!written) {
        folder->removeEntry(item.imageFileName());
        folder->removeEntry(item.thumbnailFileName());
    }
    return written;
}

void ClipboardImageStore::deleteFiles(const ImageClipItem& item) const {
    const auto folder = files::OwnFolder::open(directory_, /*create=*/false);
    if (!folder) {
        return;
    }
    folder->removeEntry(item.imageFileName());
    folder->removeEntry(item.thumbnailFileName());
}

// An entry waiting in a pending removal has left the history list but still needs its files for
// undo, so it must be in `keeping` as well. An empty `keeping` empties the folder of its files.
void ClipboardImageStore::removeOrphanFiles(const std::vector<ImageClipItem>& keeping) const {
    const auto folder = files::OwnFolder::open(directory_, /*create=*/false);
    if (!folder) {
        return;
    }
    const auto names = folder->list();
    if (!names) {
        return;
    }
    std::set<std::string, std::less<>> kept;
    for (const auto& item : keeping) {
        kept.insert(item.imageFileName());
        kept.insert(item.thumbnailFileName());
    }
    for (const auto& name : *names) {
        if (!kept.contains(name)) {
            folder->removeEntry(name);
        }
    }
}

// None means the content is unknown, which callers must keep apart from an empty list.
std::optional<std::vector<std::string>> ClipboardImageStore::listFiles() const {
    const auto folder = files::OwnFolder::open(directory_, /*create=*/false);
    if (!folder) {
        return std::nullopt;
    }
    return folder->list();
}

std::optional<std::vector<std::uint8_t>> ClipboardImageStore::readFile(const std::string& name,
                                                                       std::size_t limit) const {
    const auto folder = files::OwnFolder::open(directory_, /*create=*/false);
    if (!folder) {
        return std::nullopt;
    }
    auto bytes = folder->readFile(name, limit);
    if (!bytes) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}
