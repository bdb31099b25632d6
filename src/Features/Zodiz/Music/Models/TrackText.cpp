/*
 * Compares, trims and lower-cases UTF-8 text by going through ICU's UTF-16 strings and back. Each
 * public function first deals with bytes that are not valid UTF-8, since the conversion would
 * replace them and so change the text.
 */
#include "Features/Zodiz/Music/Models/TrackText.h"

#include "Platform/Utf8.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace TrackText {
namespace {

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// NFC of valid UTF-8; none when ICU cannot normalize it.
bool normalized(std::string_view text, std::string& out) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || nfc == nullptr) {
        return false;
    }
    const icu::UnicodeString result = nfc->normalize(fromUtf8(text), status);
    if (U_FAILURE(status)) {
        return false;
    }
    out = toUtf8(result);
    return true;
}

} // namespace

bool canonicallyEqual(std::string_view a, std::string_view b) {
    // Identical bytes are equal even when they are not valid UTF-8, and this common case skips
    // normalization.
    if (a == b) {
        return true;
    }
    // Without this check, different broken bytes could both become replacement characters and
    // compare equal.
    if (!platform::isValidUtf8(a) || !platform::isValidUtf8(b)) {
        return false;
    }
    std::string na;
    std::string nb;
    return normalized(a, na) && normalized(b, nb) && na == nb;
}

std::string trimmed(std::string_view text) {
    if (!platform::isValidUtf8(text)) {
        return std::string(text);
    }
    const icu::UnicodeString wide = fromUtf8(text);
    std::int32_t start = 0;
    while (start < wide.length() && u_isUWhiteSpace(wide.char32At(start))) {
        // Steps by code point, so a surrogate pair is never cut in half; the backward loop does
        // the same.
        start = wide.moveIndex32(start, 1);
    }
    std::int32_t end = wide.length();
    // Stops at start, so text made of white space alone yields an empty string.
    while (end > start) {
        const std::int32_t previous = wide.moveIndex32(end, -1);
        if (!u_isUWhiteSpace(wide.char32At(previous))) {
            break;
        }
        end = previous;
    }
    // The temporary substring only aliases the buffer of wide, so it is converted while wide still
    // exists.
    return toUtf8(wide.tempSubStringBetween(start, end));
}

std::string lowercased(std::string_view text) {
    if (!platform::isValidUtf8(text)) {
        return std::string(text);
    }
    icu::UnicodeString lower = fromUtf8(text);
    lower.toLower(icu::Locale::getRoot());
    std::string out = toUtf8(lower);
    std::string composed;
    // Lower-casing can leave decomposed sequences, hence the second pass; if that fails, the
    // lower-cased text is still returned.
    return normalized(out, composed) ? composed : out;
}

} // namespace TrackText
