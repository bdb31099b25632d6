/*
 * Runs a table of format strings through formatChecked and compares both the text and the flag
 * saying whether placeholders and arguments agreed. A mismatch still renders as much as it can, so
 * the two are checked separately. Further tests cover redaction for logs and the cap on field
 * width.
 */
#include "Platform/Format.h"

#include <gtest/gtest.h>

using platform::FormatArg;
using platform::formatChecked;
using platform::FormatPrivacy;

namespace {

struct Case {
    const char* name;
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
    bool matched;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class FormatTable : public ::testing::TestWithParam<Case> {};

TEST_P(FormatTable, RendersAndReportsMatching) {
    const auto& c = GetParam();
    const auto r = formatChecked(c.format, c.args);
    EXPECT_EQ(r.text, c.expected);
    EXPECT_EQ(r.matched, c.matched);
}

// Row names become test names, so they must be unique and hold only letters, digits or
// underscores. 1.25 is exact in binary, so the tie rounds to the even digit and gives 1.2, not
// 1.3.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, FormatTable,
    ::testing::Values(
        Case{"object", "Hola %@", {FormatArg("Ana")}, "Hola Ana", true},
        Case{"objectTakesNumbers", "%@ items", {FormatArg(3)}, "3 items", true},
        Case{"integers", "%d/%i/%ld/%lld", {1, 2, 3, 4}, "1/2/3/4", true},
        Case{"unsigned", "%u", {FormatArg(7u)}, "7", true},
        Case{"zeroPadded", "%02d:%02d", {5, 7}, "05:07", true},
        Case{"fixedPrecision", "%.1f GB", {1.25}, "1.2 GB", true},
        Case{"floatTakesInteger", "%.2f", {2}, "2.00", true},
        Case{"percent", "100%% listo", {}, "100% listo", true},
        Case{"positional", "%2$@ y %1$@", {FormatArg("uno"), FormatArg("dos")}, "dos y uno", true},
        Case{"missingArgument", "%@ y %@", {FormatArg("uno")}, "uno y ", false},
        Case{"integerGivenText", "%d veces", {FormatArg("x")}, "x veces", false},
        Case{"stringGivenNumber", "%s", {2.5}, "2.5", false},
        Case{"unknownConversion", "50%w", {}, "50%w", false},
        Case{"trailingPercent", "50%", {}, "50%", false},
        Case{"logMarks", "%{public}s y %{public}d", {FormatArg("a"), 4}, "a y 4", true},
        Case{"boolMark", "cargando: %{bool}d, %{bool}d", {true, 0}, "cargando: true, false", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Format, RedactsPrivateArgumentsForLogs) {
    const std::vector<FormatArg> args{FormatArg("secreto"), FormatArg("visible"), FormatArg("otro"), 42};
    // An unmarked %@ is hidden just like a private one, while the unmarked number stays readable.
    const auto r = formatChecked("%{private}s %{public}s %@ %d", args, FormatPrivacy::RedactPrivate);
    EXPECT_EQ(r.text, "<private> visible <private> 42");
}

TEST(Format, HugeWidthIsBoundedAndNeverOverflows) {
    const std::vector<FormatArg> args{1};
    const auto r = formatChecked("%99999999d", args);
    // The requested width is cut down, but padding stays on the left, so the digit is still the
    // last character.
    EXPECT_LE(r.text.size(), 4097u);
    EXPECT_EQ(r.text.back(), '1');
}

} // namespace
