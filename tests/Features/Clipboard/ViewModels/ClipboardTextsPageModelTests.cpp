/*
 * Checks the rules of a searchable page of copied texts. A query narrows the items, a filter
 * narrows that result, and groups puts what is left into the order of the rows. Selection works on
 * those visible rows, whereas the chips count the searched items before the filter is applied. The
 * last test covers what is shown when no rows remain, and the texts around the list.
 */
#include "Features/Clipboard/ViewModels/ClipboardTextsPageModel.h"

#include "ClipboardTestItems.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

namespace {

using clipboardtest::ids;
using clipboardtest::text;
using clipboardtest::utc;
namespace Page = ClipboardTextsPageModel;
using Ids = std::vector<std::string>;

// A fixed zone and a fixed now keep the day groups the same on any machine.
const TavrinCalendarModel::Calendar madrid(platform::Locale("en_US"), "Europe/Madrid");
const double kNow = utc(2025, 3, 31, 8);

TEST(ClipboardTextsPageModelTests, SearchLowersBothSidesAndMatchesCanonicallyWithoutFoldingAccents) {
    const std::vector<TextItem> items{
        text("hello", "Hello World"),
        text("together", "helloworld"),
        text("cafe", "cafe con leche"),
        text("cafeAccent", "Caf\u00E9 solo"),
        text("cafeDecomposed", "cafe\u0301 cortado"),
        text("istanbul", "\u0130STANBUL"),
    };
    // Only the ends of a query are trimmed. "  hello \n" therefore finds "helloworld" as well,
    // while the space inside "hello world" has to match and leaves it out. "cafe " becomes "cafe",
    // which misses both spellings of the accented word.
    const struct {
        const char* name;
        const char* query;
        Ids found;
    } cases[] = {
        {"empty", "", ids(items)},
        {"spacesOnly", "   ", ids(items)},
        {"trimmedEnds", "  hello \n", {"hello", "together"}},
        {"capitals", "HELLO WORLD", {"hello"}},
        {"innerSpaceCounts", "hello world", {"hello"}},
        {"noAccentMissesAccent", "cafe ", {"cafe"}},
        {"precomposedFindsDecomposed", "caf\u00E9", {"cafeAccent", "cafeDecomposed"}},
        {"decomposedFindsPrecomposed", "CAFE\u0301", {"cafeAccent", "cafeDecomposed"}},
        {"baseLetterIsNotPartOfAccentedOne", "cafe", {"cafe"}},
        // Root rules: the dotted capital I lowers to i and a combining dot.
        {"rootLowerCasing", "i\u0307stanbul", {"istanbul"}},
        {"nothing", "zebra", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(Page::searched(items, c.query)), c.found) << c.name;
    }
}

TEST(ClipboardTextsPageModelTests, FilterNarrowsTheSearchResultAndGroupsGiveTheRowOrder) {
    const std::vector<TextItem> items{
        text("link", "example.com hello", kNow - 10, false, TextContentType::url),
        text("plain", "hello there", kNow - 20),
        text("pinned", "hello pinned", kNow - 86'400 * 30, true),
        text("other", "goodbye", kNow - 5),
    };
    // Searching and filtering keep the order of the input, so "plain" still stands before
    // "pinned"; the grouping below is what moves the pinned entry to the top.
    EXPECT_EQ(ids(Page::filtered(Page::searched(items, "hello"), ClipboardFilter::text)),
              (Ids{"plain", "pinned"}));
    // "other" is the newest entry but lacks the word, so it gets no row. Within today, "link" at
    // 10 seconds old comes before "plain" at 20.
    const auto groups = Page::groups(items, "hello", ClipboardFilter::all, kNow, madrid);
    EXPECT_EQ(ids(Page::visibleItems(groups)), (Ids{"pinned", "link", "plain"}));
    EXPECT_TRUE(Page::groups(items, "hello", ClipboardFilter::emails, kNow, madrid).empty());
}

TEST(ClipboardTextsPageModelTests, ChipsFollowTheSearchAndKeepTheCurrentFilter) {
    using F = ClipboardFilter;
    const std::vector<TextItem> items{
        text("l1", "a.com", 0, false, TextContentType::url),
        text("l2", "b.com", 0, false, TextContentType::url),
        text("c", "#fff", 0, false, TextContentType::hexColor),
        text("p", "words", 0, false, TextContentType::plain),
    };
    // A chip holds its filter, a count and whether it is selected. Emails matches nothing here and
    // is not selected, so it has no chip.
    EXPECT_EQ(Page::chips(items, F::all),
              (std::vector<Page::Chip>{
                  {F::all, 4, true}, {F::links, 2, false}, {F::text, 1, false}, {F::colors, 1, false}}));
    // The selected filter keeps its chip with 0; the count of all is the
    // number searched, not the rows under the filter.
    EXPECT_EQ(Page::chips(Page::searched(items, "words"), F::emails),
              (std::vector<Page::Chip>{{F::all, 1, false}, {F::text, 1, false}, {F::emails, 0, true}}));
    // The chip for all stays even when there is nothing to count.
    EXPECT_EQ(Page::chips({}, F::all), (std::vector<Page::Chip>{{F::all, 0, true}}));
}

TEST(ClipboardTextsPageModelTests, SelectionFallsBackToTheFirstRowAndMovesWithoutWrapping) {
    const std::vector<TextItem> visible{text("a", "a"), text("b", "b"), text("c", "c")};
    EXPECT_EQ(Page::selectedItem(visible, std::nullopt)->id, "a");
    EXPECT_EQ(Page::selectedItem(visible, "b")->id, "b");
    EXPECT_EQ(Page::selectedItem(visible, "gone")->id, "a");
    // Without rows there is nothing to fall back to, so a remembered id gives no selection.
    EXPECT_FALSE(Page::selectedItem({}, "a"));

    // A move starts from the row that selectedItem would give. With no selection that is "a", so
    // one step down lands on "b"; an id that is gone also starts at "a", and a step up stays
    // there.
    const struct {
        const char* name;
        std::optional<std::string> selected;
        int delta;
        std::optional<std::string> moved;
    } cases[] = {
        {"downFromFallback", std::nullopt, 1, "b"},
        {"downFromMiddle", "b", 1, "c"},
        {"downOnLastStays", "c", 1, "c"},
        {"upOnFirstStays", "a", -1, "a"},
        {"upFromGoneStartsAtFirst", "gone", -1, "a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Page::movedSelection(visible, c.selected, c.delta), c.moved) << c.name;
    }
    EXPECT_FALSE(Page::movedSelection({}, std::nullopt, 1)) << "nothing visible: the key is ignored";
}

TEST(ClipboardTextsPageModelTests, RemovingMovesTheSelectionToTheRowTakingItsPlace) {
    const std::vector<TextItem> visible{text("a", "a"), text("b", "b"), text("c", "c")};
    // The list passed in is the one before the removal. Taking "b" out of a, b, c selects "c",
    // which moves into its place, and taking out the last row selects the one above. The selection
    // follows the removed row even if another was selected: removing "a" while "c" is selected
    // gives "b". An id without a row changes nothing.
    const struct {
        const char* name;
        std::vector<TextItem> visible;
        const char* removed;
        std::optional<std::string> selected;
        std::optional<std::string> after;
    } cases[] = {
        {"selectedMiddle", visible, "b", "b", "c"},
        {"notTheSelectedOne", visible, "a", "c", "b"},
        {"last", visible, "c", "c", "b"},
        {"onlyOne", {text("a", "a")}, "a", "a", std::nullopt},
        {"notVisibleKeepsSelection", visible, "x", "b", "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Page::selectionAfterRemoving(c.visible, c.removed, c.selected), c.after) << c.name;
    }
}

TEST(ClipboardTextsPageModelTests, ListStatesSearchHintAndClearButton) {
    tavrin::testing::AppTexts texts{"en"};
    const std::vector<TextItem> items{text("a", "a")};
    // An empty history is told apart from a search or filter that leaves no groups, though both
    // calls pass no groups.
    EXPECT_EQ(Page::listContent({}, {}), Page::ListContent::emptyHistory);
    EXPECT_EQ(Page::listContent(items, {}), Page::ListContent::noResult);
    EXPECT_EQ(Page::listContent(items, {ClipboardGroup{ClipboardGroup::Kind::today, items}}),
              Page::ListContent::rows);

    // With no query typed, only the filter can have emptied the list, so the title speaks of the
    // kind.
    EXPECT_EQ(Page::noResultTitle(""), "No texts of this kind");
    // The query as typed, spaces and markup included, goes into the text.
    EXPECT_NE(Page::noResultTitle("  ").find("\u201C  \u201D"), std::string::npos)
        << Page::noResultTitle("  ");
    EXPECT_NE(Page::noResultTitle("<b>x</b>").find("<b>x</b>"), std::string::npos);

    EXPECT_TRUE(Page::showsShortcutHint(""));
    // A single space already hides the hint, although the search itself treats it as an empty
    // query.
    EXPECT_FALSE(Page::showsShortcutHint(" "));
    EXPECT_EQ(Page::searchPrompt(12), "Search 12 copied texts");

    // Without the first flag there is no button. The second flag limits clearing to the unpinned
    // entries, and the title changes with it.
    EXPECT_FALSE(Page::clearButton(false, false));
    EXPECT_EQ(Page::clearButton(true, true), (Page::ClearButton{"Clear the rest", true}));
    EXPECT_EQ(Page::clearButton(true, false)->clearsUnpinnedOnly, false);
}

} // namespace
