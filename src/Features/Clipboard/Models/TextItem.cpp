#include "Features/Clipboard/Models/TextItem.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Models/ClipboardTime.h"
#include "Features/Clipboard/Models/ImageClipItem.h"
#include "Shared/Utilities/TimedRegex.h"
#include "Shared/Utilities/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr std::size_t kSnippetLength = 70;

constexpr std::array<std::string_view, 24> kCodeMarkers = {
    "#!/",      "sudo ",   "curl ",   "npm ",   "pnpm ",   "yarn ", "git ",    "docker ",
    "kubectl ", "func ",   "import ", "class ", "struct ", "let ",  "const ",  "def ",
    "return ",  "SELECT ", "FROM ",   "WHERE ", "<?php",   "<html", "<script", "console.log",
};

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isHexDigits(std::string_view text) {
    for (char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!hex) {
            return false;
        }
    }
    return true;
}

const TimedRegex& emailExpression() {
    static const TimedRegex regex(R"(^[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,64}$)");
    return regex;
}

// The newline set the counts split at, as UTF-8.
bool newlineAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x0A && c <= 0x0D) {
        length = 1;
        return true;
    }
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
        length = 2;
        return true;
    }
    if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
         static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
        length = 3;
        return true;
    }
    return false;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return c - 'A' + 10;
}

[[noreturn]] void fail(const std::string& message) {
    throw std::invalid_argument(message);
}

const nlohmann::json& required(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) {
        fail("a clipboard record is not an object");
    }
    const auto it = j.find(key);
    if (it == j.end()) {
        fail(std::string("key '") + key + "' not found");
    }
    return *it;
}

} // namespace

TextItem::TextItem(std::string id_, std::string content_, double timestamp_, bool isPinned_,
                   std::optional<TextContentType> contentType_)
    : id(std::move(id_)), content(std::move(content_)), timestamp(timestamp_), isPinned(isPinned_),
      contentType(contentType_ ? *contentType_ : detectType(content)) {}

TextContentType TextItem::detectType(std::string_view content) {
    const auto t = UnicodeText::trimmed(content);
    if (t.empty()) {
        return TextContentType::plain;
    }
    if (t.front() == '#') {
        const auto rest = std::string_view(t).substr(1);
        if ((rest.size() == 3 || rest.size() == 6 || rest.size() == 8) && isHexDigits(rest)) {
            return TextContentType::hexColor;
        }
    }
    if (startsWith(t, "http://") || startsWith(t, "https://")) {
        if (auto url = WebURL::parse(t); url && url->hasHost()) {
            return TextContentType::url;
        }
    }
    if (t.find('@') != std::string::npos && t.find(' ') == std::string::npos &&
        t.find('.') != std::string::npos && emailExpression().matchesWhole(t).value_or(false)) {
        return TextContentType::email;
    }
    for (auto marker : kCodeMarkers) {
        if (t.find(marker) != std::string::npos) {
            return TextContentType::codeOrScript;
        }
    }
    if (t.find('{') != std::string::npos && t.find('}') != std::string::npos) {
        return TextContentType::codeOrScript;
    }
    if (t.find(";\n") != std::string::npos) {
        return TextContentType::codeOrScript;
    }
    return TextContentType::plain;
}

std::string TextItem::snippet() const {
    std::string oneLine = content;
    for (auto& c : oneLine) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    auto t = UnicodeText::trimmed(oneLine);
    if (UnicodeText::characterCount(t) <= kSnippetLength) {
        return t;
    }
    return UnicodeText::prefix(t, kSnippetLength) + "...";
}

std::string TextItem::relativeTimeFormatted(double now) const {
    return ClipboardTime::relative(timestamp, now);
}

std::string TextItem::charCountFormatted() const {
    const auto count = UnicodeText::characterCount(content);
    if (count == 1) {
        return loc("clipboard.charCountSingle");
    }
    return loc("clipboard.charCountMultiple", static_cast<std::int64_t>(count));
}

int TextItem::lineCount() const {
    int lines = 1;
    for (std::size_t i = 0; i < content.size(); ++i) {
        std::size_t length = 0;
        if (newlineAt(content, i, length)) {
            ++lines;
            i += length - 1;
        }
    }
    return lines;
}

bool TextItem::isExpandable() const {
    return UnicodeText::characterCount(content) > kSnippetLength || lineCount() > 1;
}

std::optional<TavrinRGB> TextItem::parsedColor() const {
    if (contentType != TextContentType::hexColor) {
        return std::nullopt;
    }
    return colorFromHexString(UnicodeText::trimmed(content));
}

std::optional<WebURL> TextItem::safeURL() const {
    if (contentType != TextContentType::url) {
        return std::nullopt;
    }
    auto url = WebURL::parse(UnicodeText::trimmed(content));
    if (!url) {
        return std::nullopt;
    }
    const auto scheme = url->lowercasedScheme();
    if (scheme != "http" && scheme != "https") {
        return std::nullopt;
    }
    return url;
}

TavrinRGB TextItem::colorFromHexString(std::string_view text) {
    const TavrinRGB fallback(0, 122.0 / 255.0, 1, 1);
    // Characters that are not letters or digits go from both ends; a letter
    // that is no hex digit then fails the test below.
    const auto characters = UnicodeText::characters(text);
    const auto keeps = [](std::string_view c) {
        return UnicodeText::isLetter(c) || UnicodeText::isNumber(c);
    };
    std::size_t first = 0;
    std::size_t last = characters.size();
    while (first < last && !keeps(characters[first])) {
        ++first;
    }
    while (last > first && !keeps(characters[last - 1])) {
        --last;
    }
    std::size_t begin = first < last ? static_cast<std::size_t>(characters[first].data() - text.data()) : 0;
    std::size_t end = first < last ? static_cast<std::size_t>(characters[last - 1].data() - text.data()) +
                                         characters[last - 1].size()
                                   : 0;
    const auto digits = text.substr(begin, end - begin);
    if (!isHexDigits(digits) || (digits.size() != 3 && digits.size() != 6 && digits.size() != 8)) {
        return fallback;
    }
    std::uint32_t value = 0;
    for (char c : digits) {
        value = value * 16 + static_cast<std::uint32_t>(hexValue(c));
    }
    const auto channel = [](std::uint32_t v) { return static_cast<double>(v) / 255.0; };
    if (digits.size() == 3) {
        return TavrinRGB(channel(((value >> 8) & 0xF) * 17), channel(((value >> 4) & 0xF) * 17),
                         channel((value & 0xF) * 17), 1);
    }
    if (digits.size() == 6) {
        return TavrinRGB(channel((value >> 16) & 0xFF), channel((value >> 8) & 0xFF), channel(value & 0xFF),
                         1);
    }
    return TavrinRGB(channel((value >> 16) & 0xFF), channel((value >> 8) & 0xFF), channel(value & 0xFF),
                     channel((value >> 24) & 0xFF));
}

namespace {

// Writes the keys in the order the file gives them; a store that sorts
// them asks for that itself.
template <class Json> void encodeTextItem(Json& j, const TextItem& item) {
    j = Json{{"id", item.id},
             {"content", item.content},
             {"timestamp", item.timestamp},
             {"isPinned", item.isPinned},
             {"contentType", TextContentTypes::rawValue(item.contentType)}};
}

} // namespace

void to_json(nlohmann::json& j, const TextItem& item) {
    encodeTextItem(j, item);
}

void to_json(nlohmann::ordered_json& j, const TextItem& item) {
    encodeTextItem(j, item);
}

void from_json(const nlohmann::json& j, TextItem& item) {
    const auto& id = required(j, "id");
    const auto& content = required(j, "content");
    const auto& timestamp = required(j, "timestamp");
    if (!id.is_string()) {
        fail("'id' is not a text");
    }
    auto canonical = ClipboardRecords::canonicalUUID(id.get_ref<const std::string&>());
    if (!canonical) {
        fail("'id' is not a UUID");
    }
    if (!content.is_string()) {
        fail("'content' is not a text");
    }
    if (!timestamp.is_number()) {
        fail("'timestamp' is not a number");
    }
    bool pinned = false;
    if (auto it = j.find("isPinned"); it != j.end() && !it->is_null()) {
        if (!it->is_boolean()) {
            fail("'isPinned' is not a truth value");
        }
        pinned = it->get<bool>();
    }
    std::optional<TextContentType> type;
    if (auto it = j.find("contentType"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) {
            fail("'contentType' is not a text");
        }
        type = TextContentTypes::fromRaw(it->get_ref<const std::string&>());
        if (!type) {
            fail("'contentType' is not a known kind");
        }
    }
    item = TextItem(std::move(*canonical), content.get<std::string>(), timestamp.get<double>(), pinned, type);
}
