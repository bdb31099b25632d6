/*
 * Checks the text of percentages, decimals and byte counts in an English and a Spanish locale.
 * Most tests run a table in which each row holds one input and its expected text in both
 * languages, so rounding and separators are checked together. Zero, negative and non-finite inputs
 * have rows of their own, because they must still give a plain number.
 */
#include "Shared/Utilities/TavrinByteFormat.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

const platform::Locale english("en_US");
const platform::Locale spanish("es_ES");

// ICU separates the Spanish percent sign with a non-breaking space.
const std::string nbsp = "\u00A0";

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The value is a fraction, so 0.456 stands for 45.6 % and prints as 46.
struct PercentCase {
    double value;
    std::string english;
    std::string spanish;
};

TEST(TavrinNumberFormat, PercentRoundsToWholeNumbersWithTheLocaleSign) {
    // -0.004 is -0.4 % and rounds to zero, where the minus sign must go too. 0.025 is 2.5 % and
    // gives 3, while rounding halves to even would give 2. Infinities and NaN print as zero.
    const PercentCase cases[] = {
        {0.456, "46%", "46" + nbsp + "%"},
        {0.004, "0%", "0" + nbsp + "%"},
        {-0.004, "0%", "0" + nbsp + "%"},
        {-0.0, "0%", "0" + nbsp + "%"},
        {inf, "0%", "0" + nbsp + "%"},
        {-inf, "0%", "0" + nbsp + "%"},
        {nan, "0%", "0" + nbsp + "%"},
        // Halves go away from zero, in the zero test and in what is printed alike.
        {0.005, "1%", "1" + nbsp + "%"},
        {-0.005, "-1%", "-1" + nbsp + "%"},
        {0.025, "3%", "3" + nbsp + "%"},
        {12.345, "1,235%", "1.235" + nbsp + "%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(locPercent(c.value, english), c.english) << c.value;
        EXPECT_EQ(locPercent(c.value, spanish), c.spanish) << c.value;
    }
}

TEST(TavrinNumberFormat, EnglishPercentHasNoSpaceAndSpanishHasOne) {
    // An ordinary space and a non-breaking one are different bytes, so each needs its own search.
    EXPECT_EQ(locPercent(0.456, english).find(' '), std::string::npos);
    EXPECT_EQ(locPercent(0.456, english).find(nbsp), std::string::npos);
    const std::string es = locPercent(0.456, spanish);
    // Either kind of space passes here; the table in the test before this one pins down which it
    // is.
    EXPECT_TRUE(es.find(' ') != std::string::npos || es.find(nbsp) != std::string::npos) << es;
}

struct DecimalCase {
    double value;
    int digits;
    std::string english;
    std::string spanish;
};

TEST(TavrinNumberFormat, DecimalKeepsExactlyTheFractionDigitsAndNeverANegativeZero) {
    // Rounding comes before the sign is decided: -0.04 with one digit becomes zero and loses its
    // minus, while -0.05 becomes -0.1 and keeps it. Trailing zeros stay, so 2.5 with two digits is
    // "2.50".
    const DecimalCase cases[] = {
        {2.5, 2, "2.50", "2,50"},
        {-0.04, 1, "0.0", "0,0"},
        {-0.0, 1, "0.0", "0,0"},
        {-0.0, 0, "0", "0"},
        {nan, 2, "0.00", "0,00"},
        {inf, 1, "0.0", "0,0"},
        // A half rounds away from zero: never "-0.0" for -0.05.
        {-0.05, 1, "-0.1", "-0,1"},
        {-1.25, 1, "-1.3", "-1,3"},
        {0.25, 1, "0.3", "0,3"},
        {1234567.891, 2, "1,234,567.89", "1.234.567,89"},
        // No caller passes negative digits; they count as none.
        {3.4, -2, "3", "3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(locDecimal(c.value, c.digits, english), c.english) << c.value << " digits " << c.digits;
        EXPECT_EQ(locDecimal(c.value, c.digits, spanish), c.spanish) << c.value << " digits " << c.digits;
    }

    // So large that scaling overflows: printed as the number it is, not as infinity.
    const std::string huge = locDecimal(1.7e308, 1, english);
    // Ten times 1.7e308 is beyond the largest double, about 1.8e308, and an infinity would print
    // as "0.0". Searching backwards from position 0 can match only at the start, so this tests the
    // leading digits.
    EXPECT_EQ(huge.rfind("170,000,000", 0), 0u) << huge;
    EXPECT_EQ(huge.substr(huge.size() - 2), ".0") << huge;
}

struct BytesCase {
    std::int64_t bytes;
    std::string english;
    std::string spanish;
};

TEST(TavrinByteFormat, BytesPickTheUnitThatDoesNotPrintAsAThousand) {
    // Units step by 1000; KB is printed whole, larger units with one decimal. The unit depends on
    // the rounded text: 999,499 bytes stay "999 KB", but 999,500 would round to 1000 KB and so
    // become "1.0 MB". Likewise 999,950,000 would print as 1000.0 MB and moves to GB. A single
    // byte shows as 1 KB, not 0, and negative counts show as 0 KB. TB is the last unit, so larger
    // counts gain thousands separators instead.
    const BytesCase cases[] = {
        {0, "0 KB", "0 KB"},
        {-5, "0 KB", "0 KB"},
        {std::numeric_limits<std::int64_t>::min(), "0 KB", "0 KB"},
        {1, "1 KB", "1 KB"},
        {1'499, "1 KB", "1 KB"},
        {1'500, "2 KB", "2 KB"},
        {999'499, "999 KB", "999 KB"},
        {999'500, "1.0 MB", "1,0 MB"},
        {1'250'000, "1.3 MB", "1,3 MB"},
        {999'949'999, "999.9 MB", "999,9 MB"},
        {999'950'000, "1.0 GB", "1,0 GB"},
        {1'500'000'000, "1.5 GB", "1,5 GB"},
        {999'949'999'999, "999.9 GB", "999,9 GB"},
        {999'950'000'000, "1.0 TB", "1,0 TB"},
        {1'000'000'000'000, "1.0 TB", "1,0 TB"},
        {2'500'000'000'000'000, "2,500.0 TB", "2.500,0 TB"},
        {25'000'000'000'000'000, "25,000.0 TB", "25.000,0 TB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TavrinByteFormat::string(c.bytes, english), c.english) << c.bytes;
        EXPECT_EQ(TavrinByteFormat::string(c.bytes, spanish), c.spanish) << c.bytes;
    }
}

TEST(TavrinByteFormat, GigabytesNeverChangeUnitAndShowNothingNegative) {
    EXPECT_EQ(TavrinByteFormat::stringGigabytes(1.5, english), "1.5 GB");
    EXPECT_EQ(TavrinByteFormat::stringGigabytes(1.5, spanish), "1,5 GB");
    EXPECT_EQ(TavrinByteFormat::stringGigabytes(0.04, english), "0.0 GB");
    // Stays in GB with a thousands separator, where the byte formatter would move an amount this
    // large to TB.
    EXPECT_EQ(TavrinByteFormat::stringGigabytes(2048.0, english), "2,048.0 GB");
    EXPECT_EQ(TavrinByteFormat::stringGigabytes(-3.0, english), "0.0 GB");
    // NaN and infinity count as zero here, just as they do for plain decimals.
    EXPECT_EQ(TavrinByteFormat::stringGigabytes(nan, english), "0.0 GB");
    EXPECT_EQ(TavrinByteFormat::stringGigabytes(inf, english), "0.0 GB");
}

} // namespace
