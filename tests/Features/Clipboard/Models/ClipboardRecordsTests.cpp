/*
 * Checks the records the clipboard history is made of and the texts derived from them. A table
 * drives the detection of a text's kind; further tests cover snippets, line counts, colours, links
 * and the wording of ages and character counts. The JSON tests read whole arrays, as a history is
 * stored, and show which gaps a text record tolerates and that an image record tolerates none.
 * Tests that compare worded results use a fixture holding the English tables that loc() reads.
 */
#include "Features/Clipboard/Models/ClipboardTime.h"
#include "Features/Clipboard/Models/ImageClipItem.h"
#include "Features/Clipboard/Models/TextItem.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/ClipboardTexts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

struct KindCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits, as GoogleTest demands.
    const char* name;
    std::string text;
    TextContentType kind;
};

using T = TextContentType;

// The rows come in pairs around each border of the detection. Blanks at the ends are ignored, as
// in "  #FFF\n", and colours have 3, 6 or 8 digits, so "#ffff" is plain. A web address needs a
// lower-case scheme, something after it and no blank inside. An e-mail's last part needs at least
// two letters, and "{}" is code while "{" alone is not.
const KindCase kKinds[] = {
    {"shortHex", "  #FFF\n", T::hexColor},
    {"longHex", "  #a1b2c3\n", T::hexColor},
    {"alphaHex", "  #AABBCCDD\n", T::hexColor},
    {"fourDigitHex", "#ffff", T::plain},
    {"notHexDigits", "#GGG", T::plain},
    {"secureAddress", "https://example.com/a?b=c\n", T::url},
    {"plainAddress", "http://example.com", T::url},
    {"schemeAlone", "http://", T::plain},
    {"capitalScheme", "HTTPS://example.com", T::plain},
    {"ftpAddress", "ftp://example.com/file", T::plain},
    {"addressWithBlank", "https://example.com/a b", T::plain},
    {"email", "jane.doe@example.es", T::email},
    {"emailOneLetterEnding", "jane.doe@example.e", T::plain},
    {"emailSpaceBeforeAt", "jane doe@example.es", T::plain},
    {"emailColonBeforeAt", "mailto:jane@example.es", T::plain},
    {"letStatement", "let x = 1", T::codeOrScript},
    {"select", "SELECT * FROM t", T::codeOrScript},
    {"letAlone", "let", T::plain},
    {"lowercaseSelect", "select * from t", T::plain},
    {"markerInside", "please run git status", T::codeOrScript},
    {"braces", "{}", T::codeOrScript},
    {"openBraceAlone", "{", T::plain},
    {"semicolonLineFeed", "a = 1;\nb = 2", T::codeOrScript},
    {"empty", "", T::plain},
    {"blank", " \n\t ", T::plain},
    {"sentence", "Buy milk and bread", T::plain},
};

class DetectTypeTable : public ::testing::TestWithParam<KindCase> {};

TextItem item(std::string content) {
    return TextItem("0F1C07B2-0000-4000-8000-00000000000A", std::move(content), 0, false);
}

// One call converts the whole array, so an exception from a single record leaves no partial list
// behind.
std::vector<TextItem> decodeHistory(const std::string& json) {
    return nlohmann::json::parse(json).get<std::vector<TextItem>>();
}

} // namespace

TEST_P(DetectTypeTable, Kind) {
    EXPECT_EQ(TextItem::detectType(GetParam().text), GetParam().kind) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, DetectTypeTable, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextItem, SnippetCutsAtSeventyCharacters) {
    const std::string seventy(70, 'a');
    EXPECT_EQ(item(seventy).snippet(), seventy);
    // The limit is 70 characters of text, and the dots come on top of it: 71 characters give a
    // snippet of 73.
    EXPECT_EQ(item(seventy + "b").snippet(), seventy + "...");
    // Trimming comes first, so the outer blanks and the last line feed vanish; then CR and LF each
    // become a blank, which gives two between the words.
    EXPECT_EQ(item("  one\r\ntwo\n").snippet(), "one  two");
    // Characters as the user sees them: 71 accented letters written as base
    // letter and accent are cut after 70 of them, never inside one.
    std::string accented;
    for (int i = 0; i < 71; ++i) {
        accented += "e\u0301";
    }
    const auto snippet = item(accented).snippet();
    // In UTF-8 the "e" takes one byte and the combining accent two, so 70 whole characters are 210
    // bytes, plus 3 for the dots.
    EXPECT_EQ(snippet.size(), 70 * 3 + 3);
}

TEST(TextItem, LinesAndExpansion) {
    EXPECT_EQ(item("").lineCount(), 1);
    EXPECT_EQ(item("a\n").lineCount(), 2);
    // CR and LF count as a break each, so a Windows line end makes three lines of two.
    EXPECT_EQ(item("a\r\nb").lineCount(), 3);
    // The Unicode line separator and the next-line control character break lines too.
    EXPECT_EQ(item("a\u2028b\u0085c").lineCount(), 3);
    EXPECT_FALSE(item(std::string(70, 'x')).isExpandable());
    EXPECT_TRUE(item(std::string(71, 'x')).isExpandable());
    // Three characters fit the snippet easily; the second line alone makes the text expandable.
    EXPECT_TRUE(item("a\nb").isExpandable());
}

TEST(TextItem, ColourAndLinkOnlyForTheirKinds) {
    const auto red = item(" #F00 ").parsedColor();
    ASSERT_TRUE(red.has_value());
    EXPECT_EQ(*red, TavrinRGB(1, 0, 0, 1));
    // With eight digits the first two are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    const auto translucent = TextItem::colorFromHexString("#80FF0000");
    EXPECT_NEAR(translucent.alpha, 128.0 / 255.0, 1e-9);
    // Five digits are no known length, and the result is a fixed opaque blue instead of a failure.
    EXPECT_EQ(TextItem::colorFromHexString("#12345"), TavrinRGB(0, 122.0 / 255.0, 1, 1));
    EXPECT_FALSE(item("plain words").parsedColor().has_value());

    const auto link = item(" https://Example.com/x \n").safeURL();
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->host, "Example.com");
    EXPECT_FALSE(item("plain words").safeURL().has_value());
    // A record that claims to be a link is opened only with a web scheme.
    TextItem forged("0F1C07B2-0000-4000-8000-00000000000A", "javascript:alert(1)", 0, false,
                    TextContentType::url);
    EXPECT_FALSE(forged.safeURL().has_value());
}

TEST(TextItem, DecodesTolerantlyWhereAllowed) {
    // The first record leaves out the pin and the kind, the second has null for both and a key
    // nobody knows. Each of these passes: the pin becomes false and the kind is detected from the
    // content, here hexColor for "#FFF". The lower-case id is read as upper case.
    const auto items = decodeHistory(
        R"([{"id":"0f1c07b2-0000-4000-8000-00000000000a","content":"#FFF","timestamp":12.5},
            {"id":"0F1C07B2-0000-4000-8000-00000000000B","content":"x","timestamp":1,"isPinned":null,
             "contentType":null,"unknown":3}])");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, "0F1C07B2-0000-4000-8000-00000000000A");
    EXPECT_FALSE(items[0].isPinned);
    EXPECT_EQ(items[0].contentType, TextContentType::hexColor);
    EXPECT_DOUBLE_EQ(items[0].timestamp, 12.5);

    // Writing puts in the keys the source left out, so a record read once is complete afterwards.
    nlohmann::json written = items;
    EXPECT_EQ(written[0]["contentType"], "hexColor");
    EXPECT_EQ(written[0]["isPinned"], false);
}

// A missing or null kind is tolerated, but an unknown one is not, nor is a missing timestamp, a
// value of the wrong JSON type or an id that is no UUID.
TEST(TextItem, OneBadRecordFailsTheFile) {
    const char* bad[] = {
        R"([{"id":"0F1C07B2-0000-4000-8000-00000000000A","content":"x","timestamp":1,"contentType":"link"}])",
        R"([{"id":"0F1C07B2-0000-4000-8000-00000000000A","content":"x"}])",
        R"([{"id":"0F1C07B2-0000-4000-8000-00000000000A","content":"x","timestamp":"1"}])",
        R"([{"id":"0F1C07B2-0000-4000-8000-00000000000A","content":"x","timestamp":1,"isPinned":1}])",
        R"([{"id":"not-a-uuid","content":"x","timestamp":1}])",
        R"([{"id":"0F1C07B2-0000-4000-8000-00000000000A","content":7,"timestamp":1}])",
    };
    for (const char* json : bad) {
        EXPECT_ANY_THROW(decodeHistory(json)) << json;
    }
}

TEST(ImageClipItem, NamesItsFilesAndSizeWithTheUpperCaseId) {
    const auto items = nlohmann::json::parse(R"([{"id":"0f1c07b2-0000-4000-8000-00000000000a","timestamp":5,
        "isPinned":true,"pixelWidth":1000,"pixelHeight":800,"byteCount":12345,"contentHash":"ab"}])")
                           .get<std::vector<ImageClipItem>>();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].imageFileName(), "0F1C07B2-0000-4000-8000-00000000000A.png");
    EXPECT_EQ(items[0].thumbnailFileName(), "0F1C07B2-0000-4000-8000-00000000000A-mini.png");
    EXPECT_EQ(items[0].dimensionsFormatted(), "1000 \u00D7 800");
    nlohmann::json back = items;
    // Seven keys are written, as many as the reading demands, so a written record can be read
    // again.
    EXPECT_EQ(back[0].size(), 7u);
}

TEST(ImageClipItem, EveryKeyIsRequired) {
    const std::string full = R"({"id":"0F1C07B2-0000-4000-8000-00000000000A","timestamp":5,"isPinned":true,
        "pixelWidth":1,"pixelHeight":1,"byteCount":1,"contentHash":"ab"})";
    for (const char* key :
         {"id", "timestamp", "isPinned", "pixelWidth", "pixelHeight", "byteCount", "contentHash"}) {
        auto record = nlohmann::json::parse(full);
        record.erase(key);
        EXPECT_ANY_THROW((nlohmann::json::array({record}).get<std::vector<ImageClipItem>>())) << key;
    }
    // nlohmann's plain conversion to an integer would cut 1.5 down to 1 without a word, so the
    // reading has to look at the number's type itself.
    auto fractional = nlohmann::json::parse(full);
    fractional["pixelWidth"] = 1.5;
    EXPECT_ANY_THROW((nlohmann::json::array({fractional}).get<std::vector<ImageClipItem>>()));
}

class ClipboardTimeTest : public ::testing::Test {
protected:
    tavrin::testing::ClipboardTexts texts;
};

TEST_F(ClipboardTimeTest, RelativeAges) {
    const double now = 800'000'000;
    struct Row {
        double age;
        std::string expected;
    };
    // Ages are cut down, not rounded: 119 s is 1 minute and 86,399 s is 23 hours. An age below
    // zero, from a date in the future, reads as now.
    const Row rows[] = {
        {59.9, loc("clipboard.time.now")},
        {60, loc("clipboard.time.minutes", std::int64_t{1})},
        {119, loc("clipboard.time.minutes", std::int64_t{1})},
        {3'599, loc("clipboard.time.minutes", std::int64_t{59})},
        {3'600, loc("clipboard.time.hours", std::int64_t{1})},
        {86'399, loc("clipboard.time.hours", std::int64_t{23})},
        {86'400, loc("clipboard.time.days", std::int64_t{1})},
        {-60, loc("clipboard.time.now")},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ClipboardTime::relative(now - row.age, now), row.expected) << row.age;
    }
    // The rows above take their expected texts from loc() too and would match whatever the table
    // says, so one text is checked letter by letter.
    EXPECT_EQ(loc("clipboard.time.days", std::int64_t{1}), "1 d ago");
}

// A damaged date far in the past gives an age in days that no integer
// holds; the count is bounded before it becomes one.
TEST_F(ClipboardTimeTest, DamagedDateGivesAPositiveDayCount) {
    // The age is about 1.2e295 days, while a 64-bit integer ends near 9.2e18. Converting such a
    // double is undefined in C++ and often gives the lowest integer, hence the search for a minus
    // sign.
    const auto text = ClipboardTime::relative(-1e300, 800'000'000);
    EXPECT_EQ(text.find('-'), std::string::npos) << text;
    EXPECT_NE(text.find("d ago"), std::string::npos) << text;
}

TEST_F(ClipboardTimeTest, CharacterCounts) {
    // One code point here and two in the next line, but one character to the reader both times,
    // with the singular wording.
    EXPECT_EQ(item("\u00E9").charCountFormatted(), "1 character");
    EXPECT_EQ(item("e\u0301").charCountFormatted(), "1 character");
    EXPECT_EQ(item("").charCountFormatted(), "0 characters");
    EXPECT_EQ(item("abc").charCountFormatted(), "3 characters");
}
