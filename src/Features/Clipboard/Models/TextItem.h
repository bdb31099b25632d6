#pragma once

#include "Features/Clipboard/Models/TextContentType.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/Utilities/WebURL.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

// One copied text of the clipboard history. A plain value; `id` is the
// entry's identity (a UUID in its upper-case text form) and `timestamp` is in
// seconds since 2001-01-01 UTC. The presentation values are pure and may be
// read on any thread.
struct TextItem final {
    std::string id;
    std::string content;
    double timestamp = 0;
    bool isPinned = false;
    TextContentType contentType = TextContentType::plain;

    TextItem() = default;
    // Without a kind, the kind is detected from `content`.
    TextItem(std::string id, std::string content, double timestamp, bool isPinned,
             std::optional<TextContentType> contentType = std::nullopt);

    // The kind of a text, judged on it trimmed: hex colour, web address,
    // e-mail address, code, or plain text, in this order of tests.
    static TextContentType detectType(std::string_view content);

    // One line of at most 70 characters, "..." appended when cut.
    std::string snippet() const;
    // The entry's age at `now` (seconds since 2001), in words.
    std::string relativeTimeFormatted(double now) const;
    // "1 carácter", "12 caracteres".
    std::string charCountFormatted() const;
    // Pieces between line breaks, each break counting alone ("\r\n" is two).
    int lineCount() const;
    // Longer than one snippet, or more than one line.
    bool isExpandable() const;
    // For a hex colour entry, the colour its text names.
    std::optional<TavrinRGB> parsedColor() const;
    // For a web-address entry, the address when it is http or https.
    std::optional<WebURL> safeURL() const;

    // The colour of a hex code as the design system reads it: 3, 6 or 8 hex
    // digits once characters that are not letters or digits are trimmed from
    // both ends (8: alpha first); anything else is the fallback blue.
    static TavrinRGB colorFromHexString(std::string_view text);

    friend bool operator==(const TextItem&, const TextItem&) = default;
};

// The stored form: all five keys. Reading requires "id", "content" and
// "timestamp"; "isPinned" and "contentType" may be missing or null; a value
// of the wrong JSON type or an unknown kind fails the record (and so the
// whole file).
void to_json(nlohmann::json& j, const TextItem& item);
void to_json(nlohmann::ordered_json& j, const TextItem& item);
void from_json(const nlohmann::json& j, TextItem& item);
