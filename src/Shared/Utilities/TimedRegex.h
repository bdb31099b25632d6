#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A regular expression in ICU syntax, compiled once and searched with a time
// limit, so that no pattern can hold the main thread on a crafted text.
// Immutable after construction; each search works on a clone of its own, so
// one instance serves every thread.
class TimedRegex final {
public:
    // The byte range of one group in the searched UTF-8 text.
    struct Range {
        std::size_t begin = 0;
        std::size_t end = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };
    // One match: the whole match, then each group (none when it took no part).
    struct Match {
        std::vector<std::optional<Range>> groups;
    };
    // The matches of a search, or the failure of one: a pattern that did not
    // compile, a text that ran past the time limit or any other ICU error.
    struct Outcome {
        std::vector<Match> matches;
        bool failed = false;
    };

    // About this many of ICU's match steps (each in the order of a
    // millisecond) before a search gives up.
    static constexpr int kDefaultTimeLimit = 200;

    // `pattern` as written, no flags; a pattern that does not compile makes
    // every search fail.
    explicit TimedRegex(std::string_view pattern, int timeLimit = kDefaultTimeLimit);
    ~TimedRegex();
    TimedRegex(const TimedRegex&) = delete;
    TimedRegex& operator=(const TimedRegex&) = delete;

    bool isValid() const;
    // Every match over the whole of `text`, in order.
    Outcome allMatches(std::string_view text) const;
    // Every match that lies within the bytes [begin, end) of `text`, found as
    // in the whole text: look-arounds see past the bounds, and "^" and "$"
    // match only at the ends of the text.
    Outcome allMatches(std::string_view text, std::size_t begin, std::size_t end) const;
    // Whether the whole of `text` matches; none when the search failed.
    std::optional<bool> matchesWhole(std::string_view text) const;

    // For tests: how many bytes the searches of every TimedRegex in the
    // process were given to read so far (the region of each), so that a
    // test tells one pass over a long text from a search of it over and
    // over, however fast the machine runs either.
    static std::uint64_t bytesSearched();

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
    int timeLimit_;
};
