/*
 * Compiles an ICU pattern once and runs each search on a private clone, so that searches share
 * only the compiled form and a byte counter. The constructor fills compiled_ or leaves it null.
 * Both kinds of search go through begin(), which clones the pattern, opens the text in place and
 * sets the time limit. ICU errors gather in a status code that ends as a failed outcome or an
 * empty optional.
 */
#include "Shared/Utilities/TimedRegex.h"

#include <unicode/unistr.h>
#include <unicode/uregex.h>
#include <unicode/utext.h>

#include <algorithm>
#include <atomic>

// Owns the compiled expression and keeps ICU types out of the header.
struct TimedRegex::Compiled {
    URegularExpression* regex = nullptr;
    ~Compiled() {
        if (regex != nullptr) {
            uregex_close(regex);
        }
    }
};

namespace {

// Relaxed order is enough, as no other data is published through this counter.
std::atomic<std::uint64_t> gBytesSearched{0};

// One search's own copy of the compiled pattern (a compiled expression keeps
// the state of its last search) and the UTF-8 text it reads in place, so
// that every position it reports is a byte offset of that text.
struct Search {
    URegularExpression* regex = nullptr;
    UText* text = nullptr;
    // Frees whatever begin() managed to open, so its early returns need no cleanup.
    ~Search() {
        if (regex != nullptr) {
            uregex_close(regex);
        }
        if (text != nullptr) {
            utext_close(text);
        }
    }
};

// The bytes of `text` must outlive the search, since ICU reads them without a copy.
bool begin(Search& search, URegularExpression* compiled, std::string_view text, int timeLimit) {
    UErrorCode status = U_ZERO_ERROR;
    search.regex = uregex_clone(compiled, &status);
    if (U_FAILURE(status)) {
        return false;
    }
    search.text = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status)) {
        return false;
    }
    uregex_setUText(search.regex, search.text, &status);
    uregex_setTimeLimit(search.regex, timeLimit, &status);
    // ICU functions do nothing once the status holds a failure, so one check covers both calls
    // above.
    return U_SUCCESS(status);
}

} // namespace

TimedRegex::TimedRegex(std::string_view pattern, int timeLimit) : timeLimit_(timeLimit) {
    const auto utf16 =
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    auto* regex = uregex_open(utf16.getBuffer(), utf16.length(), 0, &where, &status);
    if (U_SUCCESS(status) && regex != nullptr) {
        compiled_ = std::make_unique<Compiled>();
        compiled_->regex = regex;
    } else if (regex != nullptr) {
        uregex_close(regex);
    }
}

// Defined here because the unique_ptr needs the complete Compiled type to delete it.
TimedRegex::~TimedRegex() = default;

bool TimedRegex::isValid() const {
    return compiled_ != nullptr;
}

TimedRegex::Outcome TimedRegex::allMatches(std::string_view text) const {
    return allMatches(text, 0, text.size());
}

TimedRegex::Outcome TimedRegex::allMatches(std::string_view text, std::size_t regionBegin,
                                           std::size_t regionEnd) const {
    Outcome outcome;
    Search search;
    if (!compiled_ || !begin(search, compiled_->regex, text, timeLimit_)) {
        outcome.failed = true;
        return outcome;
    }
    UErrorCode status = U_ZERO_ERROR;
    // Clamping the end first keeps begin <= end <= size: in a text of 10 bytes, [12, 20) becomes
    // the empty region [10, 10).
    regionEnd = std::min(regionEnd, text.size());
    regionBegin = std::min(regionBegin, regionEnd);
    gBytesSearched.fetch_add(regionEnd - regionBegin, std::memory_order_relaxed);
    if (regionBegin != 0 || regionEnd != text.size()) {
        uregex_setRegion64(search.regex, static_cast<int64_t>(regionBegin), static_cast<int64_t>(regionEnd),
                           &status);
        // By default ICU hides the text beyond a region from look-arounds and lets "^" and "$"
        // match at its edges; these two calls reverse both.
        uregex_useTransparentBounds(search.regex, true, &status);
        uregex_useAnchoringBounds(search.regex, false, &status);
    }
    const auto groups = uregex_groupCount(search.regex, &status);
    // A false answer means either no further match or an error such as the time limit; the status
    // tells them apart after the loop.
    while (U_SUCCESS(status) && uregex_findNext(search.regex, &status) && U_SUCCESS(status)) {
        Match match;
        // Group 0 is the whole match and is not part of the group count, hence <=.
        for (int32_t g = 0; g <= groups && U_SUCCESS(status); ++g) {
            const auto start = uregex_start64(search.regex, g, &status);
            const auto end = uregex_end64(search.regex, g, &status);
            if (start < 0 || end < 0) {
                match.groups.emplace_back(std::nullopt);
            } else {
                match.groups.emplace_back(
                    Range{static_cast<std::size_t>(start), static_cast<std::size_t>(end)});
            }
        }
        outcome.matches.push_back(std::move(match));
    }
    if (U_FAILURE(status)) {
        // Matches found before the error stay in the outcome, so callers must look at this flag
        // first.
        outcome.failed = true;
    }
    return outcome;
}

std::optional<bool> TimedRegex::matchesWhole(std::string_view text) const {
    Search search;
    if (!compiled_ || !begin(search, compiled_->regex, text, timeLimit_)) {
        return std::nullopt;
    }
    gBytesSearched.fetch_add(text.size(), std::memory_order_relaxed);
    UErrorCode status = U_ZERO_ERROR;
    const bool matched = uregex_matches64(search.regex, 0, &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return matched;
}

std::uint64_t TimedRegex::bytesSearched() {
    return gBytesSearched.load(std::memory_order_relaxed);
}
