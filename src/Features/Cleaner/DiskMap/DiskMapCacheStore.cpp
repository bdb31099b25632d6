/*
 * Turns a snapshot of the disk map into JSON text and back, and reads it from the store's file.
 * Encoding writes the date as text and the tree as nested objects; decoding checks the nesting,
 * parses, and then rebuilds the date and the tree. A fault at any depth yields no snapshot rather
 * than a partial one. In memory dates are seconds since 2001, and paths keep their raw bytes even
 * where the JSON shows a repaired form.
 */
#include "Features/Cleaner/DiskMap/DiskMapCacheStore.h"

#include "Platform/Files.h"
#include "Platform/Hex.h"
#include "Platform/Identifiers.h"
#include "Platform/StoredJSON.h"
#include "Platform/Utf8.h"
#include "Shared/Utilities/UnicodeText.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

// 2001-01-01T00:00:00Z in seconds since 1970.
constexpr std::int64_t kUnixSecondsAt2001 = 978307200;

// A path the file system spells in bytes that are not UTF-8 cannot stand in
// JSON text as it is: the node carries it in hexadecimal beside its readable
// form, so that a folder named so can still be entered and rescanned.
constexpr const char* kPathBytesKey = "pathBytes";

// Two lowercase digits for each byte, high half first: the byte 0xC3 becomes "c3". bytesOfHex()
// reads this back.
std::string hexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xC3 is negative, and shifting it unconverted would
        // index before the table.
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 0x0f]);
    }
    return out;
}

// None for an odd length or a pair that is not hexadecimal; empty text gives an empty string.
std::optional<std::string> bytesOfHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int byte = platform::hexByteValue(hex[i], hex[i + 1]);
        if (byte < 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

ordered_json encodeNode(const DiskMapNode& node) {
    ordered_json children = ordered_json::array();
    for (const auto& child : node.children) {
        children.push_back(encodeNode(child));
    }
    // One bad spelling, in the name or the path, sends both through wellFormed(). The hexadecimal
    // key holds the path alone, since the decoder takes the name from its last piece.
    const bool readable = platform::isValidUtf8(node.path) && platform::isValidUtf8(node.name);
    ordered_json object{
        {"name", readable ? node.name : UnicodeText::wellFormed(node.name)},
        {"path", readable ? node.path : UnicodeText::wellFormed(node.path)},
        {"bytes", node.bytes},
        {"isFolder", node.isFolder},
        {"children", std::move(children)},
        {"otherBytes", node.otherBytes},
        {"unreadable", node.unreadable},
    };
    if (!readable) {
        object[kPathBytesKey] = hexOf(node.path);
    }
    return object;
}

// Takes integers and floats without a fraction: 12 and 12.0 both give 12, while 12.5 or a string
// gives none.
std::optional<std::int64_t> wholeNumber(const json& value) {
    if (value.is_number_integer()) {
        // The parser keeps non-negative integers as unsigned, and one above the signed maximum
        // would turn negative in the conversion below.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 2^63 itself is out of range; anything below it converts exactly.
        if (std::isfinite(number) && std::trunc(number) == number && number >= -9.223372036854775808e18 &&
            number < 9.223372036854775808e18) {
            // Casting a double that is out of range is undefined, so the checks above must come
            // first. -2^63 itself fits and passes.
            return static_cast<std::int64_t>(number);
        }
    }
    return std::nullopt;
}

// The pointer aims into `object` and is good only while that lives unchanged. Null means the key
// is absent; a JSON null under the key still gives a pointer.
const json* member(const json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Recurses once per level of the tree. A child that fails makes its parent fail too, so one bad
// node discards the whole tree. Keys not looked up here are ignored.
std::optional<DiskMapNode> decodeNode(const json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const json* name = member(value, "name");
    const json* path = member(value, "path");
    const json* bytes = member(value, "bytes");
    const json* isFolder = member(value, "isFolder");
    const json* children = member(value, "children");
    const json* otherBytes = member(value, "otherBytes");
    const json* unreadable = member(value, "unreadable");
    // The null tests stand before the type tests, so no missing member is dereferenced. The three
    // numbers get their type check from wholeNumber() further down.
    if (name == nullptr || path == nullptr || bytes == nullptr || isFolder == nullptr ||
        children == nullptr || otherBytes == nullptr || unreadable == nullptr || !name->is_string() ||
        !path->is_string() || !isFolder->is_boolean() || !children->is_array()) {
        return std::nullopt;
    }
    DiskMapNode node;
    node.name = name->get<std::string>();
    node.path = path->get<std::string>();
    if (const json* raw = member(value, kPathBytesKey)) {
        if (!raw->is_string()) {
            return std::nullopt;
        }
        auto rawPath = bytesOfHex(raw->get_ref<const std::string&>());
        if (!rawPath) {
            return std::nullopt;
        }
        // The raw bytes replace the readable path, which may hold repaired characters and so name
        // no real folder. The name follows from them: "/h/x" gives "x".
        node.path = std::move(*rawPath);
        const auto slash = node.path.rfind('/');
        node.name = slash == std::string::npos ? node.path : node.path.substr(slash + 1);
    }
    const auto byteCount = wholeNumber(*bytes);
    const auto others = wholeNumber(*otherBytes);
    const auto failures = wholeNumber(*unreadable);
    if (!byteCount || !others || !failures) {
        return std::nullopt;
    }
    node.bytes = *byteCount;
    node.isFolder = isFolder->get<bool>();
    node.otherBytes = *others;
    node.unreadable = *failures;
    node.children.reserve(children->size());
    for (const auto& child : *children) {
        auto decoded = decodeNode(child);
        if (!decoded) {
            return std::nullopt;
        }
        node.children.push_back(std::move(*decoded));
    }
    return node;
}

// Reads `count` decimal digits starting at `at`. A failure clears `ok` and success leaves it
// alone, so callers can chain several calls and test once. Text that is too short fails here
// instead of being read past its end.
int digits(std::string_view text, std::size_t at, std::size_t count, bool& ok) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') {
            ok = false;
            return 0;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// An internet date-time: "2026-03-01T12:30:05Z", with an optional fraction
// of a second and a zone offset in place of "Z".
std::optional<double> parseDateTime(std::string_view text) {
    // The length is tested first, which keeps the fixed positions in range. 20 is the shortest
    // form: 19 characters up to the seconds, then "Z".
    bool ok = text.size() >= 20 && text[4] == '-' && text[7] == '-' && (text[10] == 'T' || text[10] == 't') &&
              text[13] == ':' && text[16] == ':';
    const int year = digits(text, 0, 4, ok);
    const int month = digits(text, 5, 2, ok);
    const int day = digits(text, 8, 2, ok);
    const int hour = digits(text, 11, 2, ok);
    const int minute = digits(text, 14, 2, ok);
    const int second = digits(text, 17, 2, ok);
    // Second 60 is let through for leap seconds; in the sum below 12:30:60 becomes the same moment
    // as 12:31:00.
    if (!ok || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Refuses dates such as 30 February or month 13, which have no meaningful day count in the
    // sys_days conversion below.
    if (!date.ok()) {
        return std::nullopt;
    }
    std::size_t at = 19;
    double fraction = 0;
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        const std::size_t start = ++at;
        // Each digit weighs a tenth of the one before: ".25" adds 2 * 0.1 and 5 * 0.01. A dot with
        // no digit after it is refused.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10) {
            fraction += (text[at] - '0') * scale;
        }
        if (at == start) {
            return std::nullopt;
        }
    }
    std::int64_t offset = 0;
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const bool negative = text[at] == '-';
        // `at` stands on the sign: hours begin one further, the colon is three further and the
        // minutes four, so "+01:30" takes six characters.
        const bool colon = at + 3 < text.size() && text[at + 3] == ':';
        const int hours = digits(text, at + 1, 2, ok);
        const int minutes = digits(text, at + 4, 2, ok);
        if (!ok || !colon || hours > 23 || minutes > 59) {
            return std::nullopt;
        }
        // "+01:30" gives 5400 seconds. It is subtracted below, because a zone ahead of UTC shows a
        // later clock: 12:00:00+01:30 is 10:30:00 UTC.
        offset = (negative ? -1 : 1) * (hours * 3600 + minutes * 60);
        at += 6;
    } else {
        return std::nullopt;
    }
    // Anything left after the zone makes the whole text invalid.
    if (at != text.size()) {
        return std::nullopt;
    }
    const auto days = std::chrono::sys_days(date).time_since_epoch().count();
    const std::int64_t unixSeconds =
        static_cast<std::int64_t>(days) * 86400 + hour * 3600 + minute * 60 + second - offset;
    // The shift to 2001 is done in whole seconds and the fraction added last:
    // 2001-01-01T00:00:01.5Z gives 1.5.
    return static_cast<double>(unixSeconds - kUnixSecondsAt2001) + fraction;
}

} // namespace

std::optional<std::string> DiskMapCacheStore::encode(const DiskMapSnapshot& snapshot) {
    // The date loses its fraction of a second here, so a snapshot taken at 100.9 is written as
    // second 100.
    ordered_json file{
        {"date", platform::iso8601(std::floor(snapshot.date))},
        {"root", encodeNode(snapshot.root)},
    };
    // Asked before dump(), which throws on strings that are not valid UTF-8.
    if (platform::jsonEncodingProblem(file)) {
        return std::nullopt;
    }
    return file.dump();
}

std::optional<DiskMapSnapshot> DiskMapCacheStore::decode(std::string_view text) {
    // Depth is checked on the raw text, before parsing, because decodeNode() recurses and very
    // deep nesting could exhaust the stack.
    if (!platform::jsonNestingWithin(text)) {
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested on the
    // next line.
    const json file = json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        return std::nullopt;
    }
    const json* date = member(file, "date");
    const json* root = member(file, "root");
    if (date == nullptr || root == nullptr || !date->is_string()) {
        return std::nullopt;
    }
    auto when = parseDateTime(date->get_ref<const std::string&>());
    auto tree = decodeNode(*root);
    if (!when || !tree) {
        return std::nullopt;
    }
    return DiskMapSnapshot{*when, std::move(*tree)};
}

std::optional<DiskMapSnapshot> DiskMapCacheStore::read() const {
    auto text = platform::files::readFile(fileURL_);
    if (!text) {
        return std::nullopt;
    }
    return decode(*text);
}
