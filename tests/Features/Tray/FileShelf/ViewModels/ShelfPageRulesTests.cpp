/*
 * Exercises the rules behind the shelf page: grid geometry, selection, previews, drags and counted
 * texts. The selection is a set of ids kept apart from the entries, so it may name entries that
 * are gone; the rules match it against the shelf and answer in shelf order. Most tests share one
 * constant shelf of four entries and vary only the selection.
 */
#include "Features/Tray/FileShelf/ViewModels/ShelfPageRules.h"

#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

using ShelfPageRules::Preview;
using ShelfPageRules::Selection;
using ShelfPageRules::URLs;

// An entry as the rules see it, previewable by its own flag instead of the disk.
struct Entry {
    // The rules accept this local type because they rely on its member names, so id, fileURL and
    // isQuickLookSupported() have to keep theirs.
    std::string id;
    std::filesystem::path fileURL;
    bool previewable = true;
    bool isQuickLookSupported() const { return previewable; }
};

// B is the only entry that can't be previewed, and the order here is the order expected in the
// results below.
const std::vector<Entry> kShelf{
    {"A", "/tmp/shelf/a.png", true},
    {"B", "/tmp/shelf/b.sh", false},
    {"C", "/tmp/shelf/c.pdf", true},
    {"D", "/tmp/shelf/d.txt", true},
};

TEST(ShelfPageRulesTest, LayoutsSizeCardsAndTheGridEndsWithATileWhileThereIsRoom) {
    EXPECT_EQ(ShelfPageRules::cardSize(ZodizFileShelfLayout::gallery), (platform::Size{116, 110}));
    EXPECT_EQ(ShelfPageRules::cardSize(ZodizFileShelfLayout::grid), (platform::Size{168, 150}));
    struct Case {
        ZodizFileShelfLayout layout;
        std::size_t count;
        bool tile;
    };
    for (const Case& c :
         {Case{ZodizFileShelfLayout::grid, 0, true}, Case{ZodizFileShelfLayout::grid, 29, true},
          Case{ZodizFileShelfLayout::grid, 30, false}, Case{ZodizFileShelfLayout::gallery, 3, false}}) {
        // The tile goes away at 30 files, when the shelf is full, and the gallery doesn't show one
        // even with room left.
        EXPECT_EQ(ShelfPageRules::showsDropMoreTile(c.layout, c.count), c.tile) << c.count;
    }
    // As many 168-point columns, 12 apart, as fit between the 1-point insets.
    struct Columns {
        double width;
        int columns;
    };
    // Two columns need 2 * 168 + 12 + 2 = 350 points, so 349 still gives one; four need 710. A
    // width too small for even one card still gives one column, never zero.
    for (const Columns& c : {Columns{100, 1}, Columns{170, 1}, Columns{349, 1}, Columns{350, 2},
                             Columns{700, 3}, Columns{710, 4}}) {
        EXPECT_EQ(ShelfPageRules::gridColumns(c.width), c.columns) << c.width;
    }
    // Index 4 in three columns is the second cell of the second row: x is 1 + 168 + 12 = 181 and y
    // is 1 + 150 + 12 = 163.
    EXPECT_EQ(ShelfPageRules::gridCellFrame(4, 3), (platform::Rect{181, 163, 168, 150}));
}

TEST(ShelfPageRulesTest, SelectAllTogglesAndStaleIdsNeverCountAsSelected) {
    EXPECT_EQ(ShelfPageRules::toggled({"A"}, "A"), Selection{});
    EXPECT_EQ(ShelfPageRules::toggled({"A"}, "C"), (Selection{"A", "C"}));

    const Selection all{"A", "B", "C", "D"};
    // A partial selection is completed first; only a full one is cleared.
    EXPECT_EQ(ShelfPageRules::toggledAll(kShelf, Selection{"B"}), all);
    EXPECT_EQ(ShelfPageRules::toggledAll(kShelf, all), Selection{});
    // An empty shelf doesn't count as fully selected, although every one of its zero entries is.
    EXPECT_FALSE(ShelfPageRules::areAllSelected(std::vector<Entry>{}, Selection{}));

    // "X" left the shelf by another way: with A, B and C it is as many ids as
    // entries, yet D is not selected.
    const Selection stale{"A", "B", "C", "X"};
    EXPECT_FALSE(ShelfPageRules::areAllSelected(kShelf, stale));
    EXPECT_EQ(ShelfPageRules::pruned(kShelf, stale), (Selection{"A", "B", "C"}));
    // The counts leave out the stale "X", so four ids give three selected. Of A, B and C only two
    // can be previewed.
    const auto toolbar = ShelfPageRules::toolbarInputs(kShelf, stale);
    EXPECT_EQ(toolbar.selectedCount, 3);
    EXPECT_EQ(toolbar.totalCount, 4);
    EXPECT_FALSE(toolbar.areAllSelected);
    EXPECT_EQ(toolbar.previewableCount, 2);
    EXPECT_TRUE(ShelfPageRules::toolbarInputs(kShelf, all).areAllSelected);
}

// Unpreviewable files are dropped from the list, and if none remain there is no preview at all,
// not an empty one. The second part of a Preview is the file to open at; it is empty here because
// no single card was asked for.
TEST(ShelfPageRulesTest, PreviewsTakeThePreviewableSelectionInShelfOrder) {
    struct Case {
        const char* name;
        Selection selection;
        std::optional<Preview> preview;
    };
    for (const Case& c : {
             Case{"nothing selected: every previewable file",
                  {},
                  Preview{{"/tmp/shelf/a.png", "/tmp/shelf/c.pdf", "/tmp/shelf/d.txt"}, std::nullopt}},
             Case{"selected out of order",
                  {"D", "B", "A"},
                  Preview{{"/tmp/shelf/a.png", "/tmp/shelf/d.txt"}, std::nullopt}},
             Case{"only an unpreviewable one", {"B"}, std::nullopt},
         }) {
        EXPECT_EQ(ShelfPageRules::selectionPreview(kShelf, c.selection), c.preview) << c.name;
    }
    EXPECT_EQ(
        ShelfPageRules::selectionPreview(std::vector<Entry>{{"B", "/tmp/shelf/b.sh", false}}, Selection{}),
        std::nullopt);

    // A card inside the selection previews the selection from itself.
    EXPECT_EQ(ShelfPageRules::cardPreview(kShelf, {"A", "C", "D"}, kShelf[2]),
              (Preview{{"/tmp/shelf/a.png", "/tmp/shelf/c.pdf", "/tmp/shelf/d.txt"}, "/tmp/shelf/c.pdf"}));
    // Outside it, or with nothing selected, the card's file alone.
    EXPECT_EQ(ShelfPageRules::cardPreview(kShelf, {"A", "C"}, kShelf[3]),
              (Preview{{"/tmp/shelf/d.txt"}, "/tmp/shelf/d.txt"}));
    // With nothing selected, a card previews only itself, unlike selectionPreview(), which takes
    // the whole shelf.
    EXPECT_EQ(ShelfPageRules::cardPreview(kShelf, {}, kShelf[0]),
              (Preview{{"/tmp/shelf/a.png"}, "/tmp/shelf/a.png"}));
}

TEST(ShelfPageRulesTest, DragsCarryTheSelectionOnlyFromASelectedCard) {
    // The ids are given as D, A, X but the files come back in shelf order, and the unknown "X"
    // adds nothing.
    EXPECT_EQ(ShelfPageRules::selectedURLs(kShelf, {"D", "A", "X"}),
              (URLs{"/tmp/shelf/a.png", "/tmp/shelf/d.txt"}));
    // Being unpreviewable doesn't keep a file out of a drag: b.sh travels along with d.txt.
    EXPECT_EQ(ShelfPageRules::dragURLs(kShelf, {"D", "B"}, kShelf[3]),
              (URLs{"/tmp/shelf/b.sh", "/tmp/shelf/d.txt"}));
    EXPECT_EQ(ShelfPageRules::dragURLs(kShelf, {"D", "B"}, kShelf[0]), (URLs{"/tmp/shelf/a.png"}));
    // The card's path is compared standardized.
    const Entry twin{"E", "/tmp/shelf/./d.txt", true};
    // The twin's id isn't in the selection, yet it drags d.txt because its path, once
    // standardized, is that of the selected D.
    EXPECT_EQ(ShelfPageRules::dragURLs(kShelf, {"D"}, twin), (URLs{"/tmp/shelf/d.txt"}));
}

TEST(ShelfPageRulesTest, TextsFillTheirCountsInTheStatedOrder) {
    tavrin::testing::EnglishTexts texts;
    EXPECT_EQ(ShelfPageRules::emptyZoneTitle(false), "Drop files here");
    EXPECT_EQ(ShelfPageRules::emptyZoneTitle(true), "Release to keep them on the shelf");
    // The count comes first here but second in the notice below, where the limit leads. Swapped
    // arguments would read "The shelf holds 4 files: 30 not added".
    EXPECT_EQ(ShelfPageRules::itemsCountText(0), "0 of 30 files");
    EXPECT_EQ(ShelfPageRules::limitNoticeText(4), "The shelf holds 30 files: 4 not added");
    EXPECT_EQ(ShelfPageRules::airDropNoticeText(),
              "Sending to nearby devices isn't available on this system");
}

} // namespace
