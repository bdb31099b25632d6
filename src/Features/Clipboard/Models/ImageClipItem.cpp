#include "Features/Clipboard/Models/ImageClipItem.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const std::string& message) {
    throw std::invalid_argument(message);
}

const nlohmann::json& required(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) {
        fail("a clipboard image record is not an object");
    }
    const auto it = j.find(key);
    if (it == j.end()) {
        fail(std::string("key '") + key + "' not found");
    }
    return *it;
}

template <class Int> Int integer(const nlohmann::json& j, const char* key) {
    const auto& value = required(j, key);
    if (!value.is_number_integer()) {
        fail(std::string("'") + key + "' is not an integer");
    }
    // An integer beyond the field's range is as undecodable as a text.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
            fail(std::string("'") + key + "' is out of range");
        }
        return static_cast<Int>(u);
    }
    const auto i = value.get<std::int64_t>();
    if (i < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
        i > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) {
        fail(std::string("'") + key + "' is out of range");
    }
    return static_cast<Int>(i);
}

} // namespace

std::string ImageClipItem::imageFileName() const {
    return id + ".png";
}

std::string ImageClipItem::thumbnailFileName() const {
    return id + "-mini.png";
}

std::string ImageClipItem::dimensionsFormatted() const {
    return std::to_string(pixelWidth) + " \u00D7 " + std::to_string(pixelHeight);
}

namespace {

// Writes the keys in the order the file gives them; a store that sorts
// them asks for that itself.
template <class Json> void encodeImageClipItem(Json& j, const ImageClipItem& item) {
    j = Json{{"id", item.id},
             {"timestamp", item.timestamp},
             {"isPinned", item.isPinned},
             {"pixelWidth", item.pixelWidth},
             {"pixelHeight", item.pixelHeight},
             {"byteCount", item.byteCount},
             {"contentHash", item.contentHash}};
}

} // namespace

void to_json(nlohmann::json& j, const ImageClipItem& item) {
    encodeImageClipItem(j, item);
}

void to_json(nlohmann::ordered_json& j, const ImageClipItem& item) {
    encodeImageClipItem(j, item);
}

void from_json(const nlohmann::json& j, ImageClipItem& item) {
    ImageClipItem out;
    const auto& id = required(j, "id");
    if (!id.is_string()) {
        fail("'id' is not a text");
    }
    auto canonical = ClipboardRecords::canonicalUUID(id.get_ref<const std::string&>());
    if (!canonical) {
        fail("'id' is not a UUID");
    }
    out.id = std::move(*canonical);
    const auto& timestamp = required(j, "timestamp");
    if (!timestamp.is_number()) {
        fail("'timestamp' is not a number");
    }
    out.timestamp = timestamp.get<double>();
    const auto& pinned = required(j, "isPinned");
    if (!pinned.is_boolean()) {
        fail("'isPinned' is not a truth value");
    }
    out.isPinned = pinned.get<bool>();
    out.pixelWidth = integer<int>(j, "pixelWidth");
    out.pixelHeight = integer<int>(j, "pixelHeight");
    out.byteCount = integer<std::int64_t>(j, "byteCount");
    const auto& hash = required(j, "contentHash");
    if (!hash.is_string()) {
        fail("'contentHash' is not a text");
    }
    out.contentHash = hash.get<std::string>();
    item = std::move(out);
}

namespace ClipboardRecords {

std::optional<std::string> canonicalUUID(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        char& c = out[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') {
                return std::nullopt;
            }
            continue;
        }
        if (c >= 'a' && c <= 'f') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace ClipboardRecords
