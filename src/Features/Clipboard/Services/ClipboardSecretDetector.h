#pragma once

#include "Shared/Utilities/TimedRegex.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Whether a copied text looks like a credential: a private key block, a
// password in an address or an assignment, an access token, basic or bearer
// credentials. Stateless; the expressions are compiled once, on first use,
// and afterwards only read, so it is callable from any thread. A search that
// fails (a pattern that does not compile, a text that runs past the time
// limit) counts as a secret: the history would rather miss a text than keep
// a credential.
struct ClipboardSecretDetector final {
    struct TokenPrefix {
        std::string_view text;
        int length;
    };
    // The published prefixes of access tokens and keys, in test order.
    static const std::array<TokenPrefix, 20>& tokenPrefixes();

    static bool looksLikeSecret(std::string_view text);

    // The steps, exposed for their tests.
    static bool hasNamedValue(std::string_view text);
    // The named-value pattern, and its matches as a search of the whole text
    // finds them (searched only around the key words, for speed).
    static const TimedRegex& namedValuePattern();
    static TimedRegex::Outcome namedValueMatches(std::string_view text);
    static bool isSnakeCaseName(std::string_view text);
    static bool isSecretToken(std::string_view text, int minimumExtraLength, bool requiresMixedCharacters);
    static bool isAssignment(std::string_view text);
    static std::vector<std::string> candidates(std::string_view word);
    static std::vector<std::string> queryValues(std::string_view text);
    // Group 1 of every match, in order; `failed` set when the search failed.
    struct GroupTexts {
        std::vector<std::string> texts;
        bool failed = false;
    };
    static GroupTexts matches(const TimedRegex& regex, std::string_view text);
};
