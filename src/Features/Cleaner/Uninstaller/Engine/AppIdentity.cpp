/*
 * Judges dotted identifiers by their text alone: whether they have the right shape, are protected
 * or name a group, and which vendor they belong to. The tests split the text at its dots or
 * compare a lowercased copy, and share nothing but constant tables. vendor() keeps up to two
 * pieces, while vendorName() comes down to a single word.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppIdentity.h"

#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Only A to Z change, so the bytes of other scripts pass through untouched and the result does not
// depend on the locale.
std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return result;
}

// The pieces are views into `text`, which must outlive them. "a..b" gives "a", "" and "b", and
// empty text gives one empty piece, so the list is never empty.
std::vector<std::string_view> splitKeepingEmpty(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
}

std::vector<std::string_view> splitDroppingEmpty(std::string_view text) {
    auto pieces = splitKeepingEmpty(text);
    std::erase_if(pieces, [](std::string_view piece) { return piece.empty(); });
    return pieces;
}

// Letters and numbers of any script, "-" and "_", judged per character as a
// reader sees it (an accent written apart belongs to its letter); bytes that
// are not UTF-8 fail the piece.
bool isIdentifierPiece(std::string_view piece) {
    const auto characters = UnicodeText::characters(piece);
    return std::all_of(characters.begin(), characters.end(), [](std::string_view character) {
        return character == "-" || character == "_" || UnicodeText::isLetter(character) ||
               UnicodeText::isNumber(character);
    });
}

bool isTeamPrefix(std::string_view piece) {
    return piece.size() == 10 && std::all_of(piece.begin(), piece.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

constexpr std::array<std::string_view, 30> kTopLevelDomains = {
    "com", "org", "net", "io", "us", "uk",   "de",  "es", "fr", "it", "nl", "ru", "jp", "cn", "co",
    "me",  "app", "dev", "ai", "tv", "info", "biz", "ch", "se", "no", "fi", "ca", "au", "br", "mx",
};

} // namespace

namespace AppIdentity {

bool looksLikeBundleIdentifier(std::string_view text) {
    const auto pieces = splitKeepingEmpty(text);
    if (pieces.size() < 3) {
        return false;
    }
    // Empty pieces are refused here because isIdentifierPiece finds nothing wrong in one:
    // "org..tool" has three pieces and still fails.
    return std::all_of(pieces.begin(), pieces.end(),
                       [](std::string_view piece) { return !piece.empty() && isIdentifierPiece(piece); });
}

bool isProtected(std::string_view identifier, const std::optional<std::string>& ownIdentifier) {
    const auto lower = lowered(identifier);
    // The closing dot belongs to the prefix; without it "com.applepie.tool" would be protected
    // too.
    if (lower.starts_with("com.apple.")) {
        return true;
    }
    if (ownIdentifier && lowered(*ownIdentifier) == lower) {
        return true;
    }
    return lower.starts_with("com.tavrin.");
}

bool isGroupIdentifier(std::string_view identifier) {
    const auto lower = lowered(identifier);
    if (lower.starts_with("group.") || lower.starts_with("systemgroup.")) {
        return true;
    }
    // The text is split as given, not lowercased, because isTeamPrefix takes capitals and digits
    // only: "ABCDE12345.org.acme" is a group, "abcde12345.org.acme" is not.
    const auto pieces = splitDroppingEmpty(identifier);
    return !pieces.empty() && isTeamPrefix(pieces.front());
}

// "Org.Acme.Tool" gives "org.acme"; a lone piece comes back alone, and empty text gives empty
// text.
std::string vendor(std::string_view identifier) {
    const auto pieces = splitDroppingEmpty(identifier);
    std::string joined;
    for (std::size_t i = 0; i < pieces.size() && i < 2; ++i) {
        if (i > 0) {
            joined += '.';
        }
        joined += pieces[i];
    }
    return lowered(joined);
}

std::string vendorName(std::string_view identifier) {
    const auto lower = lowered(identifier);
    const auto pieces = splitDroppingEmpty(lower);
    if (pieces.empty()) {
        return {};
    }
    // A leading domain is skipped only when a piece follows it: "org.acme.tool" gives "acme", but
    // "com" alone stays "com".
    const bool firstIsDomain =
        std::find(kTopLevelDomains.begin(), kTopLevelDomains.end(), pieces.front()) != kTopLevelDomains.end();
    // The pieces point into the local `lower`, so the answer has to leave as a string of its own.
    return std::string(firstIsDomain && pieces.size() >= 2 ? pieces[1] : pieces.front());
}

const std::set<std::string, std::less<>>& sharedComponentVendors() {
    // A function-local constant: built once, safely under concurrent first use.
    static const std::set<std::string, std::less<>> vendors = {
        "sparkle-project", "python",           "freedesktop", "plausiblelabs",
        "branch",          "google-analytics", "firebase",    "sentry",
    };
    return vendors;
}

} // namespace AppIdentity
