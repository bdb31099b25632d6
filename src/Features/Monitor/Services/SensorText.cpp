/*
 * Splits kernel text into lines and fields and converts fields to numbers without throwing on bad
 * input. The usual path is lines(), then fields(), then a conversion whose empty optional tells
 * the caller to drop the line. The views point into the caller's buffer, which must outlive them.
 */
#include "Features/Monitor/Services/SensorText.h"

#include <charconv>

namespace sensortext {

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    // A final newline adds no empty line, but a blank line inside does: "a\n\nb\n" gives "a", ""
    // and "b".
    while (!text.empty()) {
        const auto end = text.find('\n');
        out.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return out;
}

std::vector<std::string_view> fields(std::string_view text, std::size_t most) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size() && out.size() < most) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) {
            ++i;
        }
        const auto start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            ++i;
        }
        // Trailing blanks end the scan with nothing collected, so no field is ever empty.
        if (i > start) {
            out.push_back(text.substr(start, i - start));
        }
    }
    return out;
}

std::string_view trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::uint64_t> toUnsigned(std::string_view text) {
    std::uint64_t value = 0;
    if (text.empty() || text.front() == '-' || text.front() == '+') {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use: "12kB" yields 12 with the end at "k",
    // so only a match that reaches the end of the text counts.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> toSigned(std::string_view text) {
    long long value = 0;
    // A leading minus is left to from_chars, which accepts it here; a plus is refused as in
    // toUnsigned.
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace sensortext
