/*
 * Trims white space from both ends of a text and can also cut it to the longest title. Valid UTF-8
 * is walked by whole code points, so multi-byte spaces are recognised and no character is split.
 */
#include "Features/Focus/Models/TrimmedText.h"

#include "Platform/Utf8.h"

#include <cstdint>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string trimmedText(std::string_view text) {
    if (!platform::isValidUtf8(text)) {
        std::size_t begin = 0;
        std::size_t end = text.size();
        while (begin < end && isAsciiSpace(text[begin])) {
            ++begin;
        }
        while (end > begin && isAsciiSpace(text[end - 1])) {
            --end;
        }
        return std::string(text.substr(begin, end - begin));
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c = 0;
        // `next` moves past the character, and `begin` follows only once that character proves to
        // be white space, so the loop stops in front of the first one to keep.
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !u_isUWhiteSpace(c)) {
            break;
        }
        begin = next;
    }
    std::int32_t end = length;
    while (end > begin) {
        // Back to the lead byte of the last character, then read it forwards.
        std::int32_t previous = end - 1;
        // Continuation bytes have the form 10xxxxxx. For a trailing U+3000, stored as E3 80 80,
        // this steps back over both 80 bytes to E3.
        while (previous > begin && (bytes[previous] & 0xC0) == 0x80) {
            --previous;
        }
        std::int32_t next = previous;
        UChar32 c = 0;
        U8_NEXT(bytes, next, end, c);
        if (c < 0 || !u_isUWhiteSpace(c)) {
            break;
        }
        end = previous;
    }
    return std::string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

std::string boundedTitle(std::string_view text) {
    std::string trimmed = trimmedText(text);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(trimmed.data());
    const auto length = static_cast<std::int32_t>(trimmed.size());
    std::int32_t at = 0;
    // `at` counts bytes and `count` code points: 1000 two-byte letters end at byte 2000, and a
    // text that ends right there is returned whole.
    for (std::size_t count = 0; at < length && count < kMaxTitleCharacters; ++count) {
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
    }
    if (at >= length) {
        return trimmed;
    }
    return trimmedText(std::string_view(trimmed).substr(0, static_cast<std::size_t>(at)));
}
