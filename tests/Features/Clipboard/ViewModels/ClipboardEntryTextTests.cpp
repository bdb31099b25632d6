#include "Features/Clipboard/ViewModels/ClipboardEntryText.h"

#include "ClipboardTestItems.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

namespace {

using clipboardtest::ids;
using clipboardtest::image;
using clipboardtest::text;
using clipboardtest::utc;
namespace Entry = ClipboardEntryText;
using Style = Entry::RowPreview::Style;

class ClipboardEntryTextTests : public ::testing::Test {
protected:
    tavrin::testing::AppTexts texts{"en"};
};

TEST_F(ClipboardEntryTextTests, RowPreviewIsPreparedPerKind) {
    const struct {
        const char* name;
        TextContentType type;
        const char* content;
        Entry::RowPreview preview;
    } cases[] = {
        {"link",
         TextContentType::url,
         " https://Example.com/a?b ",
         {true, "Example.com", "/a?b", "", Style::body, 1}},
        {"linkWithoutRest",
         TextContentType::url,
         "https://example.com",
         {true, "example.com", "", "", Style::body, 1}},
        {"colour", TextContentType::hexColor, " #FF8800\n", {false, "", "", "#FF8800", Style::code, 1}},
        {"codeFromFirstNonBlankLine",
         TextContentType::codeOrScript,
         "\n\n  let a = 1\nlet b = 2\n",
         {false, "", "", "let a = 1\nlet b = 2", Style::code, 2}},
        {"email", TextContentType::email, "a@b.co", {false, "", "", "a@b.co", Style::body, 2}},
        {"plainKeepsInnerBreaks",
         TextContentType::plain,
         "one\ntwo\nthree",
         {false, "", "", "one\ntwo\nthree", Style::body, 2}},
        {"markupStaysText",
         TextContentType::plain,
         "<b>bold</b>",
         {false, "", "", "<b>bold</b>", Style::body, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Entry::rowPreview(text("x", c.content, 0, false, c.type)), c.preview) << c.name;
    }
}

TEST_F(ClipboardEntryTextTests, MetaLineActionsAndLooksFollowTheEntry) {
    EXPECT_EQ(Entry::metaLine(text("x", "a", 0, false, TextContentType::plain)),
              Entry::localizedLabel(TextContentType::plain) + " \u00B7 " +
                  text("x", "a").charCountFormatted());
    EXPECT_EQ(Entry::localizedLabel(TextContentType::hexColor), "Colour");

    const auto unpinned = Entry::rowActions(text("x", "a"));
    ASSERT_EQ(unpinned.size(), 3U);
    EXPECT_EQ(unpinned[0].systemImage, "doc.on.doc");
    EXPECT_EQ(unpinned[1].systemImage, "pin");
    EXPECT_FALSE(unpinned[1].isActive);
    EXPECT_TRUE(unpinned[2].isDestructive);
    const auto pinned = Entry::rowActions(text("x", "a", 0, true));
    EXPECT_EQ(pinned[1].systemImage, "pin.fill");
    EXPECT_TRUE(pinned[1].isActive);
    EXPECT_NE(pinned[1].label, unpinned[1].label);

    EXPECT_FALSE(Entry::showsRowActions(false, false));
    EXPECT_TRUE(Entry::showsRowActions(false, true));
    EXPECT_TRUE(Entry::showsRowActions(true, false));
    EXPECT_EQ(Entry::rowBackground(true, true), Entry::RowBackground::selected);
    EXPECT_EQ(Entry::rowBackground(true, false), Entry::RowBackground::hovered);
    EXPECT_EQ(Entry::rowBackground(false, false), Entry::RowBackground::clear);
}

TEST_F(ClipboardEntryTextTests, SizeValueCountsCharactersAndEveryLineBreak) {
    const std::string dot = " \u00B7 ";
    const struct {
        const char* name;
        const char* content;
        std::string expected;
    } cases[] = {
        {"oneCharacter", "a", "1 character"},
        {"oneLine", "abc", "3 characters"},
        {"lineFeed", "a\nb", "3 characters" + dot + "2 lines"},
        {"crlfIsTwoBreaks", "a\r\nb", "3 characters" + dot + "3 lines"},
        {"trailingBreak", "a\n", "2 characters" + dot + "2 lines"},
        {"graphemes", "e\u0301\U0001F44D\U0001F3FD", "2 characters"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Entry::sizeValue(text("x", c.content)), c.expected) << c.name;
    }
}

TEST_F(ClipboardEntryTextTests, OpenInBrowserOnlyForWebAddresses) {
    using Kind = Entry::PaneAction::Kind;
    auto kinds = [](const TextItem& item) {
        std::vector<Kind> out;
        for (const auto& action : Entry::paneActions(item)) {
            out.push_back(action.kind);
        }
        return out;
    };
    EXPECT_EQ(kinds(text("x", " https://example.com/a \n", 0, false, TextContentType::url)),
              (std::vector<Kind>{Kind::openInBrowser, Kind::togglePin, Kind::remove}));
    EXPECT_EQ(kinds(text("x", "ftp://example.com", 0, false, TextContentType::url)),
              (std::vector<Kind>{Kind::togglePin, Kind::remove}));
    EXPECT_EQ(kinds(text("x", "https://example.com", 0, false, TextContentType::plain)),
              (std::vector<Kind>{Kind::togglePin, Kind::remove}));
    const auto pinned = Entry::paneActions(text("x", "a", 0, true));
    EXPECT_EQ(pinned[0].title, "Unpin");
    EXPECT_TRUE(pinned[1].isDestructive);
}

TEST_F(ClipboardEntryTextTests, ImagesGoPinnedFirstInTheServiceOrder) {
    const std::vector<ImageClipItem> images{image("A"), image("B", 0, true), image("C")};
    EXPECT_EQ(ids(Entry::orderedImages(images)), (std::vector<std::string>{"B", "A", "C"}));
    auto pinC = images;
    pinC[2].isPinned = true;
    EXPECT_EQ(ids(Entry::orderedImages(pinC)), (std::vector<std::string>{"B", "C", "A"}));
    auto pinA = images;
    pinA[0].isPinned = true;
    EXPECT_EQ(ids(Entry::orderedImages(pinA)), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ClipboardEntryTextTests, DraggedImagesAreNamedByTheirUtcDay) {
    // 01:30 on 8 March 2025 and 23:30 on 7 March 2025 two hours ahead of UTC.
    EXPECT_EQ(Entry::utcDay(utc(2025, 3, 7, 23, 30)), "2025-03-07");
    EXPECT_EQ(Entry::utcDay(utc(2025, 3, 7, 21, 30)), "2025-03-07");
    EXPECT_EQ(Entry::utcDay(utc(2025, 3, 8, 0, 0)), "2025-03-08");
    EXPECT_EQ(Entry::utcDay(0), "2001-01-01");
    EXPECT_EQ(Entry::utcDay(-1), "2000-12-31");
    // A damaged stamp still names a day.
    EXPECT_FALSE(Entry::utcDay(1e300).empty());
    EXPECT_EQ(Entry::utcDay(std::numeric_limits<double>::quiet_NaN()), "2001-01-01");
    EXPECT_NE(Entry::dragFileName(image("A", utc(2025, 3, 7, 23, 30))).find("2025-03-07"), std::string::npos);
}

TEST_F(ClipboardEntryTextTests, CellLabelsUseRelativeDatesInTheAppLocale) {
    const double now = utc(2025, 3, 31, 12);
    const platform::Locale en("en_US");
    EXPECT_EQ(Entry::relativeDate(now - 86'400, now, en), "yesterday");
    EXPECT_EQ(Entry::relativeDate(now - 3 * 3600, now, en), "3 hours ago");
    EXPECT_EQ(Entry::relativeDate(now, now, en), "now");
    EXPECT_EQ(Entry::relativeDate(now - 86'400, now, platform::Locale("es_ES")), "ayer");
    const auto label = Entry::imageCellLabel(image("A", now - 86'400, false, 4032, 3024), now, en);
    EXPECT_NE(label.find("4032 \u00D7 3024"), std::string::npos) << label;
    EXPECT_NE(label.find("yesterday"), std::string::npos) << label;
}

} // namespace
