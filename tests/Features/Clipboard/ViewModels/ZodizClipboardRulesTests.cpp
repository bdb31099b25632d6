/*
 * Checks the rules of a clipboard view that holds both texts and images: order, search, tabs, the
 * actions on a row, file names for dragged images, and labels. Entries are built in place and
 * passed straight to the rules, and results are compared as ids, flags or exact strings. The tests
 * share a fixture that holds English texts, and the one on file dates also changes the time zone
 * of the whole process while it runs.
 */
#include "Features/Clipboard/ViewModels/ZodizClipboardRules.h"

#include "Features/Clipboard/Models/ClipboardTime.h"

#include "Features/Clipboard/ViewModels/ClipboardEnglishTexts.h"
#include <cmath>
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

namespace {

namespace Rules = ZodizClipboardRules;

class ZodizClipboardRulesTest : public ::testing::Test {
protected:
    // Made anew for each test and gone after it, so the English wording expected below does not
    // hang on the order of the tests.
    tavrin::testing::ClipboardEnglishTexts texts;
};

// Passes no content type, unlike the tests that name one to force a certain kind.
TextItem text(std::string id, std::string content, double timestamp, bool pinned = false) {
    return TextItem(std::move(id), std::move(content), timestamp, pinned);
}

std::vector<std::string> ids(const std::vector<TextItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) {
        out.push_back(item.id);
    }
    return out;
}

// Local times in these tests are Madrid's, whatever the machine says.
class PinnedZone {
public:
    // TZ belongs to the process, so other code that converts local times sees Madrid too while
    // this object lives. The old value is copied into a string because the pointer from getenv may
    // no longer hold after setenv. tzset makes the C library read the variable again.
    PinnedZone() {
        const char* old = std::getenv("TZ");
        old_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("TZ", "Europe/Madrid", 1);
        tzset();
    }
    // Runs on an early return as well, so a failed assertion does not leave Madrid set for later
    // tests.
    ~PinnedZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            // A variable that was not set is removed again, which is not the same as leaving it
            // set but empty.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST_F(ZodizClipboardRulesTest, SortsPinnedFirstThenNewestKeepingTiesInHistoryOrder) {
    // Pinned at 10:00 and 09:00, unpinned at 11:00 and 08:00, and two ties.
    const std::vector<TextItem> items{
        text("u11", "once", 11),       text("p09", "nueve", 9, true), text("u08", "ocho", 8),
        text("p10", "diez", 10, true), text("tieA", "a", 7),          text("tieB", "b", 7),
    };
    // A pin counts before age: "p10" and "p09" stand above "u11", the newest of all. "tieA" and
    // "tieB" share the time 7 and stay as given.
    EXPECT_EQ(ids(Rules::filteredItems(items, "")),
              (std::vector<std::string>{"p10", "p09", "u11", "u08", "tieA", "tieB"}));
    // Only white space: everything, sorted.
    EXPECT_EQ(Rules::filteredItems(items, " \n\t").size(), items.size());
}

TEST_F(ZodizClipboardRulesTest, SearchesLowerCasedAsTypedSpacesIncluded) {
    const std::vector<TextItem> items{
        text("a", "Hola Mundo", 3), text("b", "mundo feliz", 2), text("c", "adiós", 1),
        text("d", "Cafe\xCC\x81 solo", 0), // "é" as e + combining accent
    };
    struct Case {
        const char* query;
        std::vector<std::string> expected;
    };
    // Unlike ClipboardTextsPageModel, this search does not trim a query that has other characters
    // in it. Only a query made up entirely of white space counts as empty.
    const std::vector<Case> cases{
        {"MUNDO", {"a", "b"}},
        {"mundo", {"a", "b"}},
        // A trailing space: the word at the very end of a text is not found.
        {"mundo ", {"b"}},
        {"ADIÓS", {"c"}},
        // Canonically equivalent forms match; a bare "e" is not found inside "é".
        {"caf\xC3\xA9", {"d"}},
        {"cafe ", {}},
        {"nada", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(Rules::filteredItems(items, c.query)), c.expected) << c.query;
    }
}

TEST_F(ZodizClipboardRulesTest, CountsTabsAndEyebrow) {
    const std::vector<TextItem> items{text("a", "x", 1, true), text("b", "y", 2), text("c", "z", 3, true)};
    EXPECT_EQ(Rules::pinnedCount(items), 2);
    EXPECT_FALSE(Rules::showsImagesTab(false, 0));
    EXPECT_TRUE(Rules::showsImagesTab(true, 0));
    // One image is enough to keep the tab while the flag is off, so stored images stay within
    // reach.
    EXPECT_TRUE(Rules::showsImagesTab(false, 1));
    // A choice of images left over from before falls back to text once that tab is not available.
    EXPECT_EQ(Rules::shownTab(Rules::SubTab::images, false), Rules::SubTab::text);
    EXPECT_EQ(Rules::shownTab(Rules::SubTab::images, true), Rules::SubTab::images);
    EXPECT_EQ(Rules::countText(1), "1 text");
    EXPECT_EQ(Rules::countText(3), "3 texts");
    EXPECT_EQ(Rules::countText(0), "0 texts");
}

TEST_F(ZodizClipboardRulesTest, RowActionsFollowHoverExpansionAndKind) {
    // Seventy characters is the longest single line without an expand action. The two flags of
    // rowActions are hover and expansion, in that order.
    const TextItem seventy(std::string("s"), std::string(70, 'a'), 0, false);
    const TextItem seventyOne(std::string("l"), std::string(71, 'a'), 0, false);
    EXPECT_FALSE(Rules::rowActions(seventy, true, false).expand);
    EXPECT_TRUE(Rules::rowActions(seventyOne, true, false).expand);
    EXPECT_FALSE(Rules::rowActions(seventyOne, false, false).expand);
    // An expanded row keeps the action without hover, so it can be folded up again.
    EXPECT_TRUE(Rules::rowActions(seventyOne, false, true).expand);

    const TextItem unpinned("u", "plain words", 0, false);
    const auto resting = Rules::rowActions(unpinned, false, false);
    EXPECT_FALSE(resting.pin || resting.expand || resting.openLink || resting.deleteButton);
    // The pin of a pinned row shows at rest, while the other actions wait for hover or expansion.
    EXPECT_TRUE(Rules::rowActions(TextItem("p", "pinned", 0, true), false, false).pin);

    EXPECT_TRUE(Rules::rowActions(TextItem("w", "https://example.org/a", 0, false), true, false).openLink);
    // The stored type does not decide this. Both addresses are marked as url, yet only a web
    // address such as the one above gets the action to open it.
    EXPECT_FALSE(
        Rules::rowActions(TextItem("j", "javascript:alert(1)", 0, false, TextContentType::url), true, false)
            .openLink);
    EXPECT_FALSE(
        Rules::rowActions(TextItem("f", "file:///etc/passwd", 0, false, TextContentType::url), true, false)
            .openLink);

    // This text has 20 characters, well under the 70 from above, so its length is not what brings
    // the extras.
    const TextItem tenLines("t", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 0, false, TextContentType::codeOrScript);
    const auto expanded = Rules::rowActions(tenLines, false, true);
    EXPECT_TRUE(expanded.expandedExtras);
    EXPECT_TRUE(expanded.readOnlyBadge);
    EXPECT_FALSE(Rules::rowActions(TextItem("3", "a\nb\nc", 0, false), false, true).expandedExtras);
}

TEST_F(ZodizClipboardRulesTest, SortsImagesPinnedFirstNewestFirstStable) {
    // Sets only what the order depends on, the pin and the time, besides the id that is read back.
    auto image = [](std::string id, double at, bool pinned) {
        ImageClipItem item;
        item.id = std::move(id);
        item.timestamp = at;
        item.isPinned = pinned;
        return item;
    };
    const auto sorted =
        Rules::sortedImages({image("u1", 1, false), image("p1", 1, true), image("u3", 3, false),
                             image("p2", 2, true), image("tA", 0, false), image("tB", 0, false)});
    std::vector<std::string> order;
    for (const auto& item : sorted) {
        order.push_back(item.id);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"p2", "p1", "u3", "u1", "tA", "tB"}));
}

TEST_F(ZodizClipboardRulesTest, DatesDraggedImagesInLocalTimeWithWesternDigits) {
    // Has to be in place before the first file date is made, and its destructor puts the old zone
    // back at the end of the test.
    const PinnedZone madrid;
    // 2025-03-04 17:05:09 in Madrid (UTC+1) is 16:05:09 UTC.
    const double recorded = 762'797'109;
    // Counted from 2001, 8,828 whole days lead to 4 March 2025, and the 57,909 seconds left over
    // are 16:05:09 UTC, one hour behind Madrid. The time is written with dots, as colons are not
    // allowed in file names everywhere.
    EXPECT_EQ(Rules::fileDateText(recorded), "2025-03-04 17.05.09");
    ImageClipItem item;
    item.timestamp = recorded;
    EXPECT_EQ(Rules::suggestedFileName(item), "Image 2025-03-04 17.05.09.png");
    // A damaged time still names a file.
    EXPECT_FALSE(Rules::fileDateText(1e300).empty());
    // Neither NaN nor 1e300 fits an integer, and casting them to one is undefined in C++, so a
    // change to the date code has to keep such values away from a plain cast.
    EXPECT_FALSE(Rules::fileDateText(std::nan("")).empty());
}

TEST_F(ZodizClipboardRulesTest, KeepsADraggedNameInsideItsFolder) {
    struct Case {
        std::string name;
        std::string expected;
    };
    // Slashes and NUL bytes turn into dashes, so "../../.bashrc" becomes one odd name instead of a
    // path. The empty name and the two dot names stand for no file and give way to the fallback.
    // The NUL case passes its length of 7, as the string would otherwise end after the "a".
    const std::vector<Case> cases{
        {"Image 2025.png", "Image 2025.png"},
        {"../../.bashrc", "..-..-.bashrc"},
        {"a/b/c.png", "a-b-c.png"},
        {std::string("a\0b.png", 7), "a-b.png"},
        {"", "fallback.png"},
        {".", "fallback.png"},
        {"..", "fallback.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::safeFileName(c.name, "fallback.png"), c.expected) << c.name;
    }
}

TEST_F(ZodizClipboardRulesTest, SpeaksTheCellsSizeAndAge) {
    ImageClipItem item;
    item.pixelWidth = 1920;
    item.pixelHeight = 1080;
    item.timestamp = 1000;
    // The second argument is the current time: 300 seconds after the item's own gives "5 minutes
    // ago".
    const auto label = Rules::cellAccessibleLabel(item, 1000 + 5 * 60, platform::Locale("en_US"));
    EXPECT_EQ(label, "Image 1920 \u00D7 1080, 5 minutes ago");
    EXPECT_EQ(Rules::relativeDate(0, 86'400 + 10, platform::Locale("en_US")), "yesterday");
}

TEST_F(ZodizClipboardRulesTest, MetaLineJoinsAgeLengthAndKind) {
    const TextItem item("m", "https://example.org", 100, false);
    // The age and the length come from the same calls the line is built from, so this checks the
    // order, the separators and the last word. Now is 100 + 120 = 220, and "Link" follows from the
    // content, as no type was passed.
    EXPECT_EQ(Rules::metaLine(item, 100 + 120),
              ClipboardTime::relative(100, 220) + " · " + item.charCountFormatted() + " · Link");
}

} // namespace
