/*
 * Trims, changes case, compares and cuts UTF-8 text, with lengths and positions given in
 * user-perceived characters or byte offsets. Counting and cutting rest on forEachBoundary, which
 * walks the thread's own ICU iterator straight over the bytes. Case changes and normalisation go
 * through a UTF-16 string and back, which turns malformed bytes into U+FFFD. Canonical search
 * joins the two: it composes both texts, then checks its hits against the boundaries.
 */
#include "Shared/Utilities/UnicodeText.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

namespace UnicodeText {

namespace {

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The code point at `offset` and the offset after it; bad bytes read as one
// U+FFFD each.
char32_t decodeAt(std::string_view text, std::size_t& offset) {
    // `offset` must lie before the end of the text. U8_NEXT moves on even over bad bytes, so loops
    // over decodeAt come to an end.
    UChar32 c = 0;
    auto i = static_cast<int32_t>(offset);
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
    offset = static_cast<std::size_t>(i);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

// The character rules of the root locale, read straight off the UTF-8 bytes,
// so that every boundary is a byte offset. Creating the iterator is the
// costly part: each thread keeps one.
icu::BreakIterator* characterIterator() {
    // Made on the thread's first call; a failure is kept as null too, and that thread then counts
    // code points instead.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    return iterator.get();
}

// Calls `each` with every boundary after 0, in order, until it answers false.
template <class Each> void forEachBoundary(std::string_view text, Each each) {
    if (text.empty()) {
        return;
    }
    // `each` must not start another walk on the same thread, because both would move this one
    // iterator.
    auto* it = characterIterator();
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = it == nullptr
                       ? nullptr
                       : utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (utext != nullptr && U_SUCCESS(status)) {
        it->setText(utext, status);
    }
    if (utext == nullptr || U_FAILURE(status)) {
        // Without the rules every code point counts as one character.
        for (std::size_t offset = 0; offset < text.size();) {
            decodeAt(text, offset);
            if (!each(offset)) {
                break;
            }
        }
    } else {
        // setText places the iterator at 0, so the first next() already gives the end of the first
        // character.
        for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next()) {
            if (!each(static_cast<std::size_t>(b))) {
                break;
            }
        }
        // The iterator must not keep pointing at text that goes away.
        it->setText(icu::UnicodeString());
    }
    if (utext != nullptr) {
        utext_close(utext);
    }
}

std::vector<std::size_t> boundaries(std::string_view text) {
    // Supplies the 0 that the walk leaves out: an empty text gives {0}, and "ab" gives {0, 1, 2}.
    std::vector<std::size_t> out{0};
    forEachBoundary(text, [&](std::size_t b) {
        out.push_back(b);
        return true;
    });
    if (out.back() != text.size()) {
        out.push_back(text.size());
    }
    return out;
}

const icu::Normalizer2* nfc() {
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it is never deleted here.
    const auto* normalizer = icu::Normalizer2::getNFCInstance(status);
    return U_SUCCESS(status) ? normalizer : nullptr;
}

} // namespace

bool isWhitespaceOrNewline(char32_t c) {
    if (c == U'\t' || (c >= U'\n' && c <= U'\r') || c == U'\u0085' || c == U'\u2028' || c == U'\u2029') {
        return true;
    }
    // This category takes in the no-break space U+00A0 but not the zero-width space U+200B.
    return u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

std::string trimmed(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        auto next = begin;
        if (!isWhitespaceOrNewline(decodeAt(text, next))) {
            break;
        }
        begin = next;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back to the start of the last code point.
        auto start = end - 1;
        // Bytes of the form 10xxxxxx continue a code point: for U+2003, stored as E2 80 83, this
        // steps from 83 over 80 to E2.
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
            --start;
        }
        auto probe = start;
        const auto c = decodeAt(text, probe);
        // When decoding from `start` does not finish exactly at `end`, the tail is malformed, as
        // in E2 80 83 83, and trimming stops there.
        if (probe != end || !isWhitespaceOrNewline(c)) {
            break;
        }
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string lowercased(std::string_view text) {
    auto s = fromUtf8(text);
    // With the root locale "I" becomes "i" even where the user's language is Turkish.
    s.toLower(icu::Locale::getRoot());
    return toUtf8(s);
}

std::string caseFolded(std::string_view text) {
    auto s = fromUtf8(text);
    // Folding goes further than lower-casing: "ß" becomes "ss", which toLower leaves as it is. The
    // result is for comparing, not for display.
    s.foldCase(U_FOLD_CASE_DEFAULT);
    return toUtf8(s);
}

std::string uppercased(std::string_view text) {
    auto s = fromUtf8(text);
    // The text can gain characters: "ß" becomes "SS".
    s.toUpper(icu::Locale::getRoot());
    return toUtf8(s);
}

std::string composed(std::string_view text) {
    const auto* normalizer = nfc();
    auto s = fromUtf8(text);
    // Without a normaliser the text still takes the trip through UTF-16, so bad bytes read as
    // U+FFFD here as well.
    if (normalizer == nullptr) {
        return toUtf8(s);
    }
    UErrorCode status = U_ZERO_ERROR;
    auto out = normalizer->normalize(s, status);
    return U_SUCCESS(status) ? toUtf8(out) : toUtf8(s);
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
    // Identical bytes need no normalising.
    if (a == b) {
        return true;
    }
    return composed(a) == composed(b);
}

bool containsCanonically(std::string_view text, std::string_view needle) {
    if (needle.empty()) {
        return true;
    }
    const auto haystack = composed(text);
    const auto wanted = composed(needle);
    // Compared only after composing, since composition can change the byte length of either text.
    if (wanted.size() > haystack.size()) {
        return false;
    }
    const auto bounds = boundaries(haystack);
    // One slot more than there are bytes, so that a hit ending at the very end can be looked up.
    std::vector<bool> isBoundary(haystack.size() + 1, false);
    for (auto b : bounds) {
        isBoundary[b] = true;
    }
    // Goes on one byte after a rejected hit, so overlapping ones are tried too. For "x" in "x",
    // U+0302, "x", the hit at 0 ends inside a character and is rejected; the one at 3 counts.
    for (auto pos = haystack.find(wanted); pos != std::string::npos; pos = haystack.find(wanted, pos + 1)) {
        if (isBoundary[pos] && isBoundary[pos + wanted.size()]) {
            return true;
        }
    }
    return false;
}

std::vector<std::string_view> characters(std::string_view text) {
    const auto bounds = boundaries(text);
    std::vector<std::string_view> out;
    out.reserve(bounds.size());
    // Each pair of neighbouring boundaries encloses one character; an empty text has a single
    // boundary and gives none.
    for (std::size_t i = 1; i < bounds.size(); ++i) {
        out.push_back(text.substr(bounds[i - 1], bounds[i] - bounds[i - 1]));
    }
    return out;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    forEachBoundary(text, [&](std::size_t) {
        ++count;
        return true;
    });
    return count;
}

bool hasMoreCharactersThan(std::string_view text, std::size_t limit) {
    // Each character takes at least one byte.
    if (text.size() <= limit) {
        return false;
    }
    std::size_t count = 0;
    // With a limit of 2 the walk ends at the third boundary, however long the text is.
    forEachBoundary(text, [&](std::size_t) { return ++count <= limit; });
    return count > limit;
}

std::string prefix(std::string_view text, std::size_t count) {
    // The walk compares from 1 upwards, so a count of 0 would never match and the whole text would
    // be kept.
    if (count == 0) {
        return {};
    }
    std::size_t seen = 0;
    // Stays at the full size when the walk ends before `count` characters.
    std::size_t end = text.size();
    forEachBoundary(text, [&](std::size_t b) {
        if (++seen == count) {
            end = b;
            return false;
        }
        return true;
    });
    return std::string(text.substr(0, end));
}

std::vector<std::size_t> characterBoundaries(std::string_view text) {
    return boundaries(text);
}

bool isCharacterBoundary(std::string_view text, std::size_t offset) {
    // Both ends are answered without walking the text.
    if (offset == 0 || offset == text.size()) {
        return true;
    }
    if (offset > text.size()) {
        return false;
    }
    const auto bounds = boundaries(text);
    // boundaries() gives ascending offsets, as the binary search requires.
    return std::binary_search(bounds.begin(), bounds.end(), offset);
}

char32_t firstCodePoint(std::string_view character) {
    if (character.empty()) {
        return 0;
    }
    std::size_t offset = 0;
    return decodeAt(character, offset);
}

bool isLetter(std::string_view character) {
    return !character.empty() && u_isalpha(static_cast<UChar32>(firstCodePoint(character)));
}

bool isNumber(std::string_view character) {
    if (character.empty()) {
        return false;
    }
    // Numeric type covers more than decimal digits: "½" and "Ⅳ" count as numbers too.
    return u_getIntPropertyValue(static_cast<UChar32>(firstCodePoint(character)), UCHAR_NUMERIC_TYPE) !=
           U_NT_NONE;
}

bool isWhitespace(std::string_view character) {
    return !character.empty() && u_isUWhiteSpace(static_cast<UChar32>(firstCodePoint(character)));
}

bool isUppercase(std::string_view character) {
    // Tests the Uppercase property, which also holds for "Ⅳ", a numeral. Characters without case,
    // such as "中", are neither uppercase nor lowercase.
    return !character.empty() && u_isUUppercase(static_cast<UChar32>(firstCodePoint(character)));
}

bool isLowercase(std::string_view character) {
    return !character.empty() && u_isULowercase(static_cast<UChar32>(firstCodePoint(character)));
}

} // namespace UnicodeText
