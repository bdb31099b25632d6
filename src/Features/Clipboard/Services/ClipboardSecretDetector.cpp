/*
 * Tells whether a copied text holds a credential, running tests in a fixed order and stopping at
 * the first one that says yes. looksLikeSecret drives it: the trimmed text first goes through the
 * whole-text searches, then is cut into words that are tested as assignments, tokens and bearer
 * values. Each regular expression runs only after a plain search has found what its matches must
 * contain: a "://", a key word or "basic". The small cutting helpers hand out views into the
 * caller's text, so that text must outlive them; values that leave the helpers for longer use are
 * copied into strings. The only shared state is the function-local statics, built on first use and
 * constant afterwards.
 */
#include "Features/Clipboard/Services/ClipboardSecretDetector.h"

#include "Platform/Base64.h"
#include "Platform/Utf8.h"
#include "Shared/Utilities/TimedRegex.h"
#include "Shared/Utilities/UnicodeText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

// The patterns as written; compiled once, on first use.
const TimedRegex& credentialURL() {
    static const TimedRegex regex(R"([A-Za-z][A-Za-z0-9+.\-]*://[^\s/:@]+:[^\s/@]+@[^\s/])");
    return regex;
}

const TimedRegex& namedValue() {
    // Group 1 is the opening quote, possibly empty, and group 2 the value of at least 8
    // characters; hasNamedValue relies on these numbers. The key word must start the name or
    // follow a separator, a word boundary or a camel-case step, so "authToken" counts but "monkey"
    // does not. The camel-case part switches case-insensitivity off, since it has to tell a small
    // letter from a capital.
    static const TimedRegex regex(
        R"((?i)(?:^|[^A-Za-z0-9])["']?[A-Za-z0-9_.\-]{0,64}?(?:^|[_.\-]|\b|(?-i:(?<=[a-z0-9])(?=[A-Z])))(?:api_?key|apikey|access_?key|secret_?key|private_?key|key|token|secret|password|passwd|pwd|credentials?)["']?\s*[:=]\s*(["']?)([^\s"',;}&]{8,}))");
    return regex;
}

const TimedRegex& basicAuth() {
    static const TimedRegex regex(R"((?i)\bBasic\s+([A-Za-z0-9+/]{8,}={0,2}))");
    return regex;
}

// Every match of the named-value pattern holds one of these key words (the
// compound ones end in "key"), in any letter case, and every match of the
// basic pattern the word "basic".
constexpr std::string_view kKeyWords[] = {"key",    "token", "secret",    "password",
                                          "passwd", "pwd",   "credential"};

std::size_t occurrences(std::string_view text, std::string_view word) {
    std::size_t count = 0;
    // Moving on by one character also counts overlapping finds. What matters to hasNamedValue is
    // that both of its texts are counted the same way.
    for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

// Changes only the bytes A to Z and never the length, so an offset found in the result is valid in
// the original text. hasNamedValue depends on that.
std::string asciiLowercased(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The stretch of `text` that a named-value match using the key word at
// [at, after) can occupy: up to 66 characters before it (a separator, a
// quote and a 64-character name), and after it an optional quote, blanks,
// ":" or "=", blanks, a quote and the value. None when the word is not
// followed by an assignment, so no match can end its name there.
std::optional<std::pair<std::size_t, std::size_t>> namedValueStretch(std::string_view text, std::size_t at,
                                                                     std::size_t after) {
    std::size_t begin = at;
    for (int back = 0; back < 70 && begin > 0; ++back) {
        --begin;
        // Continuation bytes have the form 10xxxxxx. Stepping over them makes each round go back
        // one whole code point and leaves the start on a lead byte, not inside a character.
        while (begin > 0 && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80) {
            --begin;
        }
    }
    // Code points, as the pattern reads them.
    std::size_t end = after;
    // Reads the code point at the current end without moving it; the caller commits by setting end
    // to next. U8_NEXT gives a negative value for malformed bytes, so these stop the scan just as
    // the end of the text does.
    const auto peek = [&](std::size_t& next) -> UChar32 {
        next = end;
        if (next >= text.size()) {
            return -1;
        }
        auto i = static_cast<int32_t>(next);
        UChar32 c = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
        next = static_cast<std::size_t>(i);
        return c;
    };
    const auto take = [&](std::u32string_view set) {
        std::size_t next = 0;
        const auto c = peek(next);
        if (c >= 0 && set.find(static_cast<char32_t>(c)) != std::u32string_view::npos) {
            end = next;
            return true;
        }
        return false;
    };
    const auto skipBlanks = [&] {
        std::size_t next = 0;
        for (auto c = peek(next); c >= 0 && u_isUWhiteSpace(c); c = peek(next)) {
            end = next;
        }
    };
    take(U"s"); // "credentials"
    take(U"\"'");
    skipBlanks();
    if (!take(U":=")) {
        return std::nullopt;
    }
    skipBlanks();
    take(U"\"'");
    std::size_t next = 0;
    // The value stops at the characters that the pattern's second group excludes. For a text
    // token: "abcd1234" the colon is at 5, the opening quote at 7 and the value at 8 to 15, so the
    // stretch is 0 to 16 and leaves the closing quote out.
    for (auto c = peek(next);
         c >= 0 && !u_isUWhiteSpace(c) &&
         std::u32string_view(U"\"',;}&").find(static_cast<char32_t>(c)) == std::u32string_view::npos;
         c = peek(next)) {
        end = next;
    }
    return std::make_pair(begin, end);
}

bool mayHoldBasicCredentials(std::string_view text) {
    // Folding rather than plain lowercasing matches the pattern's case-insensitive reading, in
    // which the long s also counts as an "s".
    return UnicodeText::caseFolded(text).find("basic") != std::string::npos;
}

bool isSchemeCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '.' || c == '-';
}

bool isAsciiSpaceOrBreak(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A credential address runs from the scheme before a "://" to the white
// space after it, so the pattern is searched in each such stretch rather
// than from every position of the text (which costs the square of a long
// word's length). None of the pattern's characters can be white space, and
// a non-ASCII byte is no scheme character, so the stretches hold every match.
struct AddressSearch {
    // At most one of the two is set, because the search ends at the first match or the first
    // failure.
    bool found = false;
    bool failed = false;
};

AddressSearch searchCredentialAddresses(const TimedRegex& regex, std::string_view text) {
    AddressSearch out;
    std::size_t from = 0;
    for (auto at = text.find("://"); at != std::string_view::npos; at = text.find("://", from)) {
        auto begin = at;
        while (begin > 0 && isSchemeCharacter(text[begin - 1])) {
            --begin;
        }
        auto end = at + 3;
        while (end < text.size() && !isAsciiSpaceOrBreak(text[end]) &&
               static_cast<unsigned char>(text[end]) < 0x80) {
            ++end;
        }
        // A non-ASCII character may be white space or part of the address:
        // the stretch then runs on to the next ASCII white space.
        while (end < text.size() && !isAsciiSpaceOrBreak(text[end])) {
            ++end;
        }
        const auto outcome = regex.allMatches(text.substr(begin, end - begin));
        if (outcome.failed) {
            out.failed = true;
            return out;
        }
        if (!outcome.matches.empty()) {
            out.found = true;
            return out;
        }
        // Goes on just past this "://", not past the stretch, so that another "://" in the same
        // word gets a stretch of its own. It also guarantees that the loop advances.
        from = at + 3;
    }
    return out;
}

constexpr std::string_view kWrappers = "\"'`,;()[]{}<>";

// Trims wrapper characters from both ends and leaves those inside alone. A text made only of
// wrappers gives an empty view, which callers must accept.
std::string_view stripWrappers(std::string_view text) {
    const auto begin = text.find_first_not_of(kWrappers);
    if (begin == std::string_view::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(kWrappers);
    return text.substr(begin, end - begin + 1);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr cuts the length to what is there, so a text shorter than the prefix simply compares
    // unequal. An empty prefix matches every text.
    return text.substr(0, prefix.size()) == prefix;
}

bool hasLetterAndNumber(std::string_view text) {
    bool letter = false;
    bool number = false;
    for (auto c : UnicodeText::characters(text)) {
        letter = letter || UnicodeText::isLetter(c);
        number = number || UnicodeText::isNumber(c);
    }
    return letter && number;
}

// Splits as the standard library of the platform this was first written for
// does: at most `maxSplits` cuts, empty pieces dropped and not counted.
std::vector<std::string_view> split(std::string_view text, std::string_view separators,
                                    std::size_t maxSplits = std::string_view::npos) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    std::size_t splits = 0;
    for (std::size_t i = 0; i < text.size() && splits < maxSplits; ++i) {
        if (separators.find(text[i]) == std::string_view::npos) {
            continue;
        }
        if (i > start) {
            pieces.push_back(text.substr(start, i - start));
            ++splits;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
    }
    return pieces;
}

// Words cut at characters that have the white-space property.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::optional<std::size_t> start;
    for (auto c : UnicodeText::characters(text)) {
        // The pointer difference is an offset only because the characters are views into this same
        // text; a character list that owned its bytes would break it.
        const auto offset = static_cast<std::size_t>(c.data() - text.data());
        if (UnicodeText::isWhitespace(c)) {
            if (start) {
                out.push_back(text.substr(*start, offset - *start));
                start.reset();
            }
        } else if (!start) {
            start = offset;
        }
    }
    if (start) {
        out.push_back(text.substr(*start));
    }
    return out;
}

bool onBoundaries(const std::vector<std::size_t>& bounds, const TimedRegex::Range& range) {
    // Binary search needs the bounds in ascending order. Both ends must be on a bound, so a group
    // that starts or stops inside a character is rejected.
    return std::binary_search(bounds.begin(), bounds.end(), range.begin) &&
           std::binary_search(bounds.begin(), bounds.end(), range.end);
}

bool isBase64Credentials(std::string_view encoded) {
    // Standard Base64 as written: whole groups of four, nothing skipped.
    if (encoded.size() % 4 != 0) {
        return false;
    }
    auto bytes = platform::base64Decode(encoded);
    if (!bytes) {
        return false;
    }
    const std::string_view decoded(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!platform::isValidUtf8(decoded)) {
        return false;
    }
    // Basic credentials are a user and a password joined by a colon, and one of the two must be
    // there: a decoded "a:" has 2 characters and fails, "a:b" has 3 and passes.
    return decoded.find(':') != std::string_view::npos && UnicodeText::characterCount(decoded) > 2;
}

bool isJSONWebToken(std::string_view text) {
    if (!startsWith(text, "eyJ")) {
        return false;
    }
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Unlike split, this keeps empty pieces, so a doubled or trailing dot is not overlooked: it
    // adds an empty piece, which fails either the count of three or the minimum of 8 characters.
    // The shortest text that passes has 26 characters, three pieces of 8 and two dots.
    for (std::size_t dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.', start)) {
        pieces.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
    pieces.push_back(text.substr(start));
    if (pieces.size() != 3) {
        return false;
    }
    return std::all_of(pieces.begin(), pieces.end(), [](std::string_view piece) {
        return piece.size() >= 8 && std::all_of(piece.begin(), piece.end(), [](char c) {
                   return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-';
               });
    });
}

} // namespace

const std::array<ClipboardSecretDetector::TokenPrefix, 20>& ClipboardSecretDetector::tokenPrefixes() {
    // Each number must equal the length of its prefix, since isSecretToken adds it to the minimum
    // but cuts the text by the prefix itself. The count of 20 is part of the declared type and
    // must change with the list: an entry left unfilled would have an empty prefix, which every
    // text starts with.
    static const std::array<TokenPrefix, 20> prefixes = {{
        {"sk-", 3},      {"ghp_", 4},         {"gho_", 4},   {"ghu_", 4},  {"ghs_", 4},
        {"ghr_", 4},     {"github_pat_", 11}, {"glpat-", 6}, {"xoxb-", 5}, {"xoxp-", 5},
        {"xoxa-", 5},    {"xapp-", 5},        {"AKIA", 4},   {"ASIA", 4},  {"sk_live_", 8},
        {"rk_live_", 8}, {"sk_test_", 8},     {"AIza", 4},   {"npm_", 4},  {"hf_", 3},
    }};
    return prefixes;
}

bool ClipboardSecretDetector::looksLikeSecret(std::string_view input) {
    const auto text = UnicodeText::trimmed(input);
    if (text.empty()) {
        return false;
    }
    // A certificate block opens the same way but names no private key.
    if (text.find("-----BEGIN") != std::string::npos && text.find("PRIVATE KEY") != std::string::npos) {
        return true;
    }
    if (const auto address = searchCredentialAddresses(credentialURL(), text);
        address.failed || address.found) {
        return true;
    }
    if (hasNamedValue(text)) {
        return true;
    }
    // Without the word "basic" the search is skipped and an empty result that has not failed
    // stands in for it.
    const auto basic = mayHoldBasicCredentials(text) ? matches(basicAuth(), text) : GroupTexts{};
    if (basic.failed) {
        return true;
    }
    for (const auto& encoded : basic.texts) {
        if (isBase64Credentials(encoded)) {
            return true;
        }
    }

    const auto all = words(text);
    // When the whole copy is one word, the token test is looser, with 8 characters after the
    // prefix and no mix required: "sk-abcdefgh" with its 11 characters is enough. Among other
    // words it takes 16 more and both a letter and a number. This branch always returns, so the
    // loop below does not run for such a text.
    if (all.size() == 1 && all.front().size() == text.size()) {
        // Identifiers can begin like a token: "sk_test_alpha_beta" has a listed prefix and 10 more
        // characters, but is an ordinary lowercase name.
        if (!isSnakeCaseName(text) && isSecretToken(text, 8, false)) {
            return true;
        }
        if (isAssignment(text)) {
            return true;
        }
        const auto values = queryValues(text);
        return std::any_of(values.begin(), values.end(),
                           [](const std::string& value) { return isSecretToken(value, 16, true); });
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto word = all[i];
        if (isAssignment(word)) {
            return true;
        }
        for (const auto& candidate : candidates(word)) {
            if (isSecretToken(candidate, 16, true)) {
                return true;
            }
        }
        // Both words lose their wrappers first, so quotes around a copied header do not hide them.
        // The next word needs only its 20 characters, no known prefix, and a "bearer" at the very
        // end has nothing after it to test.
        if (UnicodeText::lowercased(stripWrappers(word)) == "bearer" && i + 1 < all.size() &&
            UnicodeText::characterCount(stripWrappers(all[i + 1])) >= 20) {
            return true;
        }
    }
    return false;
}

bool ClipboardSecretDetector::hasNamedValue(std::string_view text) {
    // The pattern is costly from every position of a long text, so it is
    // searched only around its key words. Letters that fold onto ASCII ones
    // (the Kelvin sign onto "k") would hide a key word from the plain search:
    // then the whole text is searched.
    const auto folded = UnicodeText::caseFolded(text);
    const auto lowered = asciiLowercased(text);
    std::size_t words = 0;
    bool foldedAway = false;
    for (auto word : kKeyWords) {
        const auto plain = occurrences(lowered, word);
        words += plain;
        // Differing counts mean that folding made a key word the ASCII search cannot see. With a
        // Kelvin sign in "token" the folded text has one find and the lowered text none.
        foldedAway = foldedAway || occurrences(folded, word) != plain;
    }
    if (words == 0 && !foldedAway) {
        return false;
    }
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    if (foldedAway) {
        // Offsets in the folded text need not fit the original, so the place of the hidden word is
        // unknown and only the full range will do.
        stretches.emplace_back(0, text.size());
    } else {
        for (auto word : kKeyWords) {
            for (auto at = lowered.find(word); at != std::string::npos; at = lowered.find(word, at + 1)) {
                if (auto stretch = namedValueStretch(text, at, at + word.size())) {
                    stretches.push_back(*stretch);
                }
            }
        }
        // Puts the searches in text order. Stretches can overlap, because each reaches back over
        // earlier text, so a value may be collected twice; that only repeats a check, as the
        // answer is yes or no.
        std::sort(stretches.begin(), stretches.end());
    }
    TimedRegex::Outcome outcome;
    for (const auto& [begin, end] : stretches) {
        // The ranges that come back are used below as offsets into the whole text, not into the
        // stretch.
        auto found = namedValue().allMatches(text, begin, end);
        if (found.failed) {
            return true;
        }
        for (auto& match : found.matches) {
            outcome.matches.push_back(std::move(match));
        }
    }
    if (outcome.matches.empty()) {
        return false;
    }
    const auto bounds = UnicodeText::characterBoundaries(text);
    for (const auto& match : outcome.matches) {
        if (match.groups.size() < 3 || !match.groups[2] || !onBoundaries(bounds, *match.groups[2])) {
            continue;
        }
        const auto range = *match.groups[2];
        const auto value = text.substr(range.begin, range.end - range.begin);
        // Home- and dot-relative paths.
        if (startsWith(value, "~") || startsWith(value, ".")) {
            continue;
        }
        // A second slash marks a path: "/var/lib/app" is passed over, while "/abcdefgh" goes on as
        // an ordinary value. A piece looks generated when it has at least 16 characters with a
        // capital, a small letter and a number among them.
        if (startsWith(value, "/") && value.find('/', 1) != std::string_view::npos) {
            // A path counts only with a piece that looks generated.
            const auto pieces = split(value, "/");
            const bool generated = std::any_of(pieces.begin(), pieces.end(), [](std::string_view piece) {
                bool upper = false;
                bool lower = false;
                bool number = false;
                const auto characters = UnicodeText::characters(piece);
                for (auto c : characters) {
                    upper = upper || UnicodeText::isUppercase(c);
                    lower = lower || UnicodeText::isLowercase(c);
                    number = number || UnicodeText::isNumber(c);
                }
                return characters.size() >= 16 && upper && lower && number;
            });
            if (!generated) {
                continue;
            }
        }
        const auto& quote = match.groups[1];
        // A quoted value counts as it is. An unquoted one needs a letter and something that is not
        // a letter, so "token = undefined" is passed over and "token = undefined1" is not.
        if (quote && quote->end > quote->begin) {
            return true;
        }
        bool letter = false;
        bool other = false;
        for (auto c : UnicodeText::characters(value)) {
            const bool isLetter = UnicodeText::isLetter(c);
            letter = letter || isLetter;
            other = other || UnicodeText::isNumber(c) || (!isLetter && !UnicodeText::isWhitespace(c));
        }
        if (letter && other) {
            return true;
        }
    }
    return false;
}

ClipboardSecretDetector::GroupTexts ClipboardSecretDetector::matches(const TimedRegex& regex,
                                                                     std::string_view text) {
    GroupTexts out;
    const auto outcome = regex.allMatches(text);
    // Copied before the early return, so that a failed search without matches is still reported as
    // failed.
    out.failed = outcome.failed;
    if (outcome.matches.empty()) {
        return out;
    }
    const auto bounds = UnicodeText::characterBoundaries(text);
    for (const auto& match : outcome.matches) {
        if (match.groups.size() < 2 || !match.groups[1] || !onBoundaries(bounds, *match.groups[1])) {
            continue;
        }
        const auto range = *match.groups[1];
        out.texts.emplace_back(text.substr(range.begin, range.end - range.begin));
    }
    return out;
}

bool ClipboardSecretDetector::isSnakeCaseName(std::string_view text) {
    // Three pieces are needed, so "npm_install" is no such name. A digit or a capital anywhere
    // also rules it out, which leaves generated tokens to the prefix test.
    if (split(text, "_").size() < 3) {
        return false;
    }
    const auto characters = UnicodeText::characters(text);
    return std::all_of(characters.begin(), characters.end(), [](std::string_view c) {
        return c == "_" || (UnicodeText::isLetter(c) && UnicodeText::isLowercase(c));
    });
}

bool ClipboardSecretDetector::isSecretToken(std::string_view text, int minimumExtraLength,
                                            bool requiresMixedCharacters) {
    std::optional<std::size_t> length;
    for (const auto& prefix : tokenPrefixes()) {
        if (!startsWith(text, prefix.text)) {
            continue;
        }
        if (!length) {
            length = UnicodeText::characterCount(text);
        }
        // Counted in characters and including the prefix: "ghp_" with a minimum of 16 needs 20 in
        // all.
        if (*length < static_cast<std::size_t>(prefix.length + minimumExtraLength)) {
            continue;
        }
        // The mix is looked for after the prefix, whose own letters would otherwise count: "ghp_"
        // followed by digits alone does not pass.
        if (!requiresMixedCharacters || hasLetterAndNumber(text.substr(prefix.text.size()))) {
            return true;
        }
    }
    // Reached when no prefix led to a yes. The web token test has its own minimum lengths and
    // ignores both parameters.
    return isJSONWebToken(text);
}

bool ClipboardSecretDetector::isAssignment(std::string_view text) {
    // Wrappers come off twice. For API_KEY="abcd1234" this first pass removes the closing quote
    // and the second, on the value, the opening one; 8 characters remain, just enough, and the
    // name holds KEY. Cutting at the first "=" keeps later ones, such as Base64 padding, in the
    // value.
    const auto stripped = stripWrappers(text);
    const auto equals = stripped.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    const auto rawName = stripped.substr(0, equals);
    const auto value = stripWrappers(stripped.substr(equals + 1));
    if (rawName.empty()) {
        return false;
    }
    // Limits the name to letters, numbers and underscores, so a link with a query is not taken for
    // an assignment: its part before the "=" has a colon and slashes.
    for (auto c : UnicodeText::characters(rawName)) {
        if (c != "_" && !UnicodeText::isLetter(c) && !UnicodeText::isNumber(c)) {
            return false;
        }
    }
    if (UnicodeText::characterCount(value) < 8 || startsWith(value, "/") || startsWith(value, "~") ||
        startsWith(value, ".")) {
        return false;
    }
    const auto name = UnicodeText::uppercased(rawName);
    for (std::string_view word : {"KEY", "TOKEN", "SECRET", "PASSWORD", "PASSWD", "CREDENTIAL"}) {
        if (name.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> ClipboardSecretDetector::candidates(std::string_view word) {
    const auto stripped = stripWrappers(word);
    std::vector<std::string> out{std::string(stripped)};
    if (const auto at = stripped.find_first_of("=:"); at != std::string_view::npos) {
        out.emplace_back(stripWrappers(stripped.substr(at + 1)));
    }
    for (auto& value : queryValues(stripped)) {
        out.push_back(std::move(value));
    }
    return out;
}

std::vector<std::string> ClipboardSecretDetector::queryValues(std::string_view text) {
    const auto halves = split(text, "?", 1);
    if (halves.size() < 2) {
        return {};
    }
    std::vector<std::string> values;
    for (auto piece : split(halves[1], "&#")) {
        const auto pair = split(piece, "=", 1);
        if (pair.size() == 2) {
            values.emplace_back(pair[1]);
        }
    }
    return values;
}
