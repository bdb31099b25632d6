/*
 * Pins down what UnicodeText and TimedRegex promise about text held as UTF-8 bytes. The text tests
 * feed short strings whose byte, code point and character counts differ, so a helper that mixed up
 * these units would fail. The regex test checks that match positions are byte offsets too, and
 * that a broken pattern is told apart from a failed match.
 */
#include "Shared/Utilities/TimedRegex.h"
#include "Shared/Utilities/UnicodeText.h"

#include <gtest/gtest.h>

namespace {

const std::string kComposed = "caf\u00E9";    // é as one code point
const std::string kDecomposed = "cafe\u0301"; // e and a combining acute accent

} // namespace

TEST(UnicodeText, TrimsSpacesAndLineBreaksOnly) {
    // A tab, a no-break space and an ideographic space go from the front; CR, LF, the line
    // separator and U+0085 go from the back.
    EXPECT_EQ(UnicodeText::trimmed(" \t\u00A0\u3000word\r\n\u2028\u0085"), "word");
    EXPECT_EQ(UnicodeText::trimmed("\u200Bword"), "\u200Bword"); // a zero-width space is no space separator
    EXPECT_EQ(UnicodeText::trimmed(" \n "), "");
    EXPECT_EQ(UnicodeText::trimmed("a b"), "a b");
}

TEST(UnicodeText, LowerCasesTheSameInEveryLanguage) {
    EXPECT_EQ(UnicodeText::lowercased("ÀBÇ I"), "àbç i"); // no dotless i of a Turkish locale
    // One letter becomes two here, so callers can't count on the result having the input's length.
    EXPECT_EQ(UnicodeText::uppercased("straße"), "STRASSE");
}

TEST(UnicodeText, CanonicalEquivalence) {
    EXPECT_TRUE(UnicodeText::canonicallyEqual(kComposed, kDecomposed));
    EXPECT_FALSE(UnicodeText::canonicallyEqual("cafe", kComposed));
    EXPECT_TRUE(UnicodeText::containsCanonically("un " + kDecomposed + " solo", kComposed));
    EXPECT_TRUE(UnicodeText::containsCanonically("un " + kComposed, kDecomposed));
    // No folding of accents or case, and no match inside a character.
    EXPECT_FALSE(UnicodeText::containsCanonically(kComposed, "cafe"));
    // The first four bytes are exactly "cafe", so a plain byte search would match; the accent that
    // follows belongs to the e, and the match would end inside a character.
    EXPECT_FALSE(UnicodeText::containsCanonically(kDecomposed, "cafe"));
    EXPECT_FALSE(UnicodeText::containsCanonically("Cafe", "cafe"));
    EXPECT_TRUE(UnicodeText::containsCanonically("anything", ""));
}

TEST(UnicodeText, CountsAndCutsCharacters) {
    // Six bytes and five code points, but four characters: c, a, f and the accented e.
    EXPECT_EQ(UnicodeText::characterCount(kDecomposed), 4u);
    EXPECT_EQ(UnicodeText::characterCount("👩‍👩‍👧"), 1u);
    EXPECT_EQ(UnicodeText::characterCount("\r\n"), 1u);
    EXPECT_EQ(UnicodeText::characterCount(""), 0u);
    // The fourth character takes bytes 3 to 5, so the cut falls after the accent and drops only
    // the s.
    EXPECT_EQ(UnicodeText::prefix(kDecomposed + "s", 4), kDecomposed);
    EXPECT_EQ(UnicodeText::prefix("ab", 5), "ab");
    // Offsets are bytes: 4 lies between the e and its accent, 3 lies before the e.
    EXPECT_FALSE(UnicodeText::isCharacterBoundary(kDecomposed, 4));
    EXPECT_TRUE(UnicodeText::isCharacterBoundary(kDecomposed, 3));
    // Bytes that are not UTF-8 count one character each and are kept.
    EXPECT_EQ(UnicodeText::characterCount(std::string("a\xFF"
                                                      "b")),
              3u);
    // The literal is split because a hex escape takes as many hex digits as follow, and b is one.
    EXPECT_EQ(UnicodeText::prefix(std::string("a\xFF"
                                              "b"),
                                  2),
              std::string("a\xFF"));
}

TEST(UnicodeText, CharacterProperties) {
    EXPECT_TRUE(UnicodeText::isLetter("\u00E9"));
    EXPECT_TRUE(UnicodeText::isNumber("7"));
    EXPECT_TRUE(UnicodeText::isNumber("\u00BD"));
    EXPECT_TRUE(UnicodeText::isWhitespace("\u00A0"));
    EXPECT_TRUE(UnicodeText::isUppercase("\u00C9"));
    EXPECT_TRUE(UnicodeText::isLowercase("e\u0301"));
    EXPECT_FALSE(UnicodeText::isLetter("_"));
}

TEST(TimedRegex, MatchesWithByteRanges) {
    const TimedRegex regex("(b+)(x)?");
    const auto outcome = regex.allMatches("\u00E9bb-b");
    ASSERT_FALSE(outcome.failed);
    ASSERT_EQ(outcome.matches.size(), 2u);
    // The é fills bytes 0 and 1, so "bb" is 2 up to but not including 4, and the last b, after the
    // hyphen, is 5 to 6.
    EXPECT_EQ(outcome.matches[0].groups[1], (TimedRegex::Range{2, 4}));
    EXPECT_FALSE(outcome.matches[0].groups[2].has_value());
    EXPECT_EQ(outcome.matches[1].groups[0], (TimedRegex::Range{5, 6}));
    EXPECT_EQ(TimedRegex("^a+$").matchesWhole("aaa"), std::optional<bool>(true));
    EXPECT_EQ(TimedRegex("^a+$").matchesWhole("aab"), std::optional<bool>(false));
    // An empty optional means the pattern doesn't compile, which is not the same as false for no
    // match.
    EXPECT_EQ(TimedRegex("(").matchesWhole("a"), std::nullopt);
}
