// The metadata test of a copied PNG: read from its chunks alone, without
// decoding anything, so that a clean PNG can be kept byte for byte.
#include "Features/Clipboard/Services/ClipboardImageStore.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t bigEndian32(Bytes b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

// Text keywords that name a person, a machine or a moment.
bool isPersonalKeyword(std::string_view keyword) {
    static constexpr std::array<std::string_view, 8> kKeywords = {
        "Author",    "Comment",  "Description",   "Title",
        "Copyright", "Software", "Creation Time", "CreationTime"};
    if (std::find(kKeywords.begin(), kKeywords.end(), keyword) != kKeywords.end()) {
        return true;
    }
    // Metadata blocks carried as text: XMP, and the raw EXIF and IPTC
    // profiles that image tools write as "Raw profile type exif" and the like.
    if (keyword == "XML:com.adobe.xmp") {
        return true;
    }
    std::string lower(keyword);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::string_view kRawProfile = "raw profile type ";
    if (!lower.starts_with(kRawProfile)) {
        return false;
    }
    const std::string_view kind = std::string_view(lower).substr(kRawProfile.size());
    return kind == "exif" || kind == "app1" || kind == "iptc" || kind == "8bim" || kind == "xmp";
}

// The EXIF block of an eXIf chunk: a TIFF structure. Only the first image
// directory and the EXIF directory it points at are looked at.
class ExifReader final {
public:
    explicit ExifReader(Bytes data) : data_(data) {}

    // None when the structure cannot be read.
    std::optional<bool> isPersonal() const {
        if (data_.size() < 8) {
            return std::nullopt;
        }
        if (data_[0] == 'I' && data_[1] == 'I') {
            little_ = true;
        } else if (data_[0] == 'M' && data_[1] == 'M') {
            little_ = false;
        } else {
            return std::nullopt;
        }
        if (read16(2) != 42) {
            return std::nullopt;
        }
        std::optional<std::uint32_t> exifDirectory;
        const auto first = walk(read32(4), [&](std::uint16_t tag, std::uint32_t value) {
            switch (tag) {
            case 0x010E: // image description
            case 0x010F: // camera make
            case 0x0110: // camera model
            case 0x0131: // software
            case 0x0132: // date and time
            case 0x013B: // artist
            case 0x013C: // host computer
            case 0x8298: // copyright
            case 0x8825: // GPS block
            case 0x83BB: // IPTC block
                return true;
            case 0x8769:
                exifDirectory = value;
                return false;
            default:
                return false;
            }
        });
        if (!first || *first || !exifDirectory) {
            return first;
        }
        return walk(*exifDirectory, [](std::uint16_t tag, std::uint32_t) {
            // Pixel size and colour space say nothing about anyone; the
            // interoperability pointer is structure, not a field.
            return tag != 0xA001 && tag != 0xA002 && tag != 0xA003 && tag != 0xA005;
        });
    }

private:
    template <class Visit> std::optional<bool> walk(std::uint32_t offset, Visit visit) const {
        if (offset < 8 || std::size_t{offset} + 2 > data_.size()) {
            return std::nullopt;
        }
        const std::uint16_t count = read16(offset);
        if (std::size_t{offset} + 2 + std::size_t{count} * 12 > data_.size()) {
            return std::nullopt;
        }
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::size_t entry = std::size_t{offset} + 2 + std::size_t{i} * 12;
            if (visit(read16(entry), read32(entry + 8))) {
                return true;
            }
        }
        return false;
    }
    std::uint16_t read16(std::size_t at) const {
        return little_ ? static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8))
                       : static_cast<std::uint16_t>((data_[at] << 8) | data_[at + 1]);
    }
    std::uint32_t read32(std::size_t at) const {
        if (little_) {
            return std::uint32_t{data_[at]} | (std::uint32_t{data_[at + 1]} << 8) |
                   (std::uint32_t{data_[at + 2]} << 16) | (std::uint32_t{data_[at + 3]} << 24);
        }
        return bigEndian32(data_, at);
    }

    Bytes data_;
    mutable bool little_ = false;
};

} // namespace

bool ClipboardImageStore::hasPersonalMetadata(std::span<const std::uint8_t> png) {
    if (!isPNG(png)) {
        return true;
    }
    // The chunk length's own limit in the PNG format.
    constexpr std::uint32_t kMaxChunkLength = 0x7fffffff;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = bigEndian32(png, at);
        if (length > kMaxChunkLength || std::size_t{length} > png.size() - at - 12) {
            return true;
        }
        const std::string_view type(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        const Bytes body = png.subspan(at + 8, length);
        if (type == "IEND") {
            return false;
        }
        if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
            const auto end = std::find(body.begin(), body.end(), std::uint8_t{0});
            const std::string_view keyword(reinterpret_cast<const char*>(body.data()),
                                           static_cast<std::size_t>(end - body.begin()));
            if (isPersonalKeyword(keyword)) {
                return true;
            }
        } else if (type == "eXIf") {
            const auto personal = ExifReader(body).isPersonal();
            if (!personal || *personal) {
                return true;
            }
        }
        at += 12 + std::size_t{length};
    }
    // Cut short before its end: what the missing part holds is unknown.
    return true;
}
