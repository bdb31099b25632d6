#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text rules the clipboard and its pages share, on ICU. Every text is UTF-8;
// bytes that are not UTF-8 count as U+FFFD. "Characters" are user-perceived
// characters (extended grapheme clusters). Pure; callable from any thread.
namespace UnicodeText {

// Without white space and line breaks at both ends: the space separators
// (general category Zs), the tab and the line breaks U+000A to U+000D, U+0085,
// U+2028 and U+2029.
std::string trimmed(std::string_view text);
// Whether `text` is one of the characters `trimmed` removes (a whole cluster
// whose first code point is such a character).
bool isWhitespaceOrNewline(char32_t codePoint);

// The default (root locale) lower-casing, the same in every language.
std::string lowercased(std::string_view text);
// Full case folding, as case-insensitive matching compares ("K" and the
// Kelvin sign both fold to "k").
std::string caseFolded(std::string_view text);
// The default (root locale) upper-casing.
std::string uppercased(std::string_view text);
// Canonical composition (NFC).
std::string composed(std::string_view text);
// Equality under canonical equivalence: "é" precomposed equals "e" followed by
// U+0301.
bool canonicallyEqual(std::string_view a, std::string_view b);
// Whether `needle` occurs in `text` under canonical equivalence, starting and
// ending on character boundaries (so "e" is not found inside "é" written as
// "e" and a combining accent). Case, accents and widths are not folded. An
// empty needle is found.
bool containsCanonically(std::string_view text, std::string_view needle);

// The characters of `text`, each a view into it, in order.
std::vector<std::string_view> characters(std::string_view text);
std::size_t characterCount(std::string_view text);
// Whether `text` has more than `limit` characters; stops counting there.
bool hasMoreCharactersThan(std::string_view text, std::size_t limit);
// The first `count` characters (all of `text` when it has fewer).
std::string prefix(std::string_view text, std::size_t count);
// The byte offsets between characters, 0 and the size included, ascending.
std::vector<std::size_t> characterBoundaries(std::string_view text);
// Whether the byte offset `offset` falls between two characters (0 and the
// size do).
bool isCharacterBoundary(std::string_view text, std::size_t offset);

// The first code point of `character` (U+FFFD for bad bytes, 0 when empty).
char32_t firstCodePoint(std::string_view character);
// Properties of a character, taken from its first code point.
bool isLetter(std::string_view character);
bool isNumber(std::string_view character);
bool isWhitespace(std::string_view character);
bool isUppercase(std::string_view character);
bool isLowercase(std::string_view character);

} // namespace UnicodeText
