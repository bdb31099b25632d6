#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One copied image of the clipboard history; its PNG and thumbnail files are
// named by `id` (a UUID in its upper-case text form). `timestamp` is in
// seconds since 2001-01-01 UTC; `contentHash` is the SHA-256 of the stored
// PNG as 64 lower-case hex digits.
struct ImageClipItem final {
    std::string id;
    double timestamp = 0;
    bool isPinned = false;
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::int64_t byteCount = 0;
    std::string contentHash;

    // "<ID>.png" and "<ID>-mini.png".
    std::string imageFileName() const;
    std::string thumbnailFileName() const;
    // "1000 × 800".
    std::string dimensionsFormatted() const;

    friend bool operator==(const ImageClipItem&, const ImageClipItem&) = default;
};

// The stored form: all seven keys, each required, each of its own JSON type.
void to_json(nlohmann::json& j, const ImageClipItem& item);
void to_json(nlohmann::ordered_json& j, const ImageClipItem& item);
void from_json(const nlohmann::json& j, ImageClipItem& item);

namespace ClipboardRecords {

// The canonical upper-case form of a UUID text in any letter case; none when
// `text` is not 8-4-4-4-12 hex digits.
std::optional<std::string> canonicalUUID(std::string_view text);

} // namespace ClipboardRecords
