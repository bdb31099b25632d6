/*
 * Checks an index that keeps a folded copy of each clipboard entry, so that typing in a search
 * field scans those copies instead of folding the texts again. The tests call matching, which
 * gives positions in the list passed in, and read foldsMade to see how much work was done. The
 * first test goes through the shared index behind two search functions; the others build their
 * own, whose count starts at zero.
 */
#include "Features/Clipboard/ViewModels/ClipboardSearchIndex.h"

#include "ClipboardTestItems.h"
#include "Features/Clipboard/ViewModels/ClipboardTextsPageModel.h"
#include "Features/Clipboard/ViewModels/ZodizClipboardRules.h"

#include <gtest/gtest.h>

namespace {

using clipboardtest::ids;
using clipboardtest::text;
using Ids = std::vector<std::string>;

// Ids no other test uses, so the shared index starts without them.
std::vector<TextItem> freshItems(const std::string& prefix) {
    return {text(prefix + "-a", "Caf\u00E9 con leche"), text(prefix + "-b", "cafe\u0301 solo"),
            text(prefix + "-c", "Reuni\u00F3n del equipo")};
}

TEST(ClipboardSearchIndexTests, BothPagesFoldEachEntryOnceAndKeystrokesOnlyScan) {
    auto& index = ClipboardSearchIndex::shared();
    const auto items = freshItems("both-pages");
    // The shared index outlives a single test, so folds are counted from this value and not from
    // 0.
    const auto before = index.foldsMade();

    EXPECT_EQ(ids(ClipboardTextsPageModel::searched(items, "CAF\u00C9")),
              (Ids{"both-pages-a", "both-pages-b"}));
    EXPECT_EQ(index.foldsMade(), before + items.size());
    // The other page's search finds the copies already made, so the count below stays at three
    // more than before.
    EXPECT_EQ(ids(ZodizClipboardRules::filteredItems(items, "caf")), (Ids{"both-pages-a", "both-pages-b"}));
    EXPECT_EQ(ids(ClipboardTextsPageModel::searched(items, "reuni\u00F3n")), (Ids{"both-pages-c"}));
    EXPECT_EQ(ids(ZodizClipboardRules::filteredItems(items, "l")),
              (Ids{"both-pages-a", "both-pages-b", "both-pages-c"}));
    EXPECT_EQ(index.foldsMade(), before + items.size());
}

TEST(ClipboardSearchIndexTests, AnEntryWhoseContentChangesIsFoldedAgain) {
    ClipboardSearchIndex index;
    std::vector<TextItem> items{text("same", "first words"), text("other", "words")};
    EXPECT_EQ(index.matching(items, "first"), (std::vector<std::size_t>{0}));
    items[0].content = "second words";
    EXPECT_EQ(index.matching(items, "first"), (std::vector<std::size_t>{}));
    EXPECT_EQ(index.matching(items, "second"), (std::vector<std::size_t>{0}));
    // Same length, other bytes.
    items[1].content = "WORDS";
    // This result alone proves little, as the old copy "words" would match too. The fold count
    // below shows that the changed entry was folded again.
    EXPECT_EQ(index.matching(items, "words"), (std::vector<std::size_t>{0, 1}));
    // Two folds for the first search and one for each changed content: 2 + 1 + 1 = 4.
    EXPECT_EQ(index.foldsMade(), 4u);
}

TEST(ClipboardSearchIndexTests, ANewCopyOnTopFoldsOnlyItselfAndShiftsNothingElse) {
    ClipboardSearchIndex index;
    std::vector<TextItem> items{text("one", "alpha"), text("two", "beta"), text("three", "gamma")};
    EXPECT_EQ(index.matching(items, "a"), (std::vector<std::size_t>{0, 1, 2}));
    // The list keeps its length of three while "one" and "two" move down a place. Copies tied to a
    // position would all be wrong now, and the total would rise above 3 + 1 = 4.
    items.insert(items.begin(), text("new", "delta"));
    items.pop_back();
    EXPECT_EQ(index.matching(items, "ta"), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(index.matching(items, "alpha"), (std::vector<std::size_t>{1}));
    EXPECT_EQ(index.foldsMade(), 4u);
}

TEST(ClipboardSearchIndexTests, MatchesOnlyWholeCharactersOfTheComposedText) {
    ClipboardSearchIndex index;
    const std::vector<TextItem> items{
        text("decomposed", "cafe\u0301"),
        text("flag", "\U0001F1EA\U0001F1F8\U0001F1EB\U0001F1F7"),
        text("plain", "cafe"),
    };
    // The e of the decomposed word forms one character with the accent after it, so a plain "cafe"
    // finds only the plain entry.
    EXPECT_EQ(index.matching(items, "cafe"), (std::vector<std::size_t>{2}));
    EXPECT_EQ(index.matching(items, "caf\u00E9"), (std::vector<std::size_t>{0}));
    // The second regional indicator of one flag and the first of the next
    // make no flag of their own.
    EXPECT_EQ(index.matching(items, "\U0001F1F8\U0001F1EB"), (std::vector<std::size_t>{}));
    EXPECT_EQ(index.matching(items, "\U0001F1EB\U0001F1F7"), (std::vector<std::size_t>{1}));
    EXPECT_EQ(index.matching(items, ""), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(ClipboardSearchIndexTests, DropsCopiesOfEntriesNoLongerSearched) {
    ClipboardSearchIndex index;
    std::vector<TextItem> old;
    for (int i = 0; i < 400; ++i) {
        old.push_back(text("old-" + std::to_string(i), "old text"));
    }
    index.matching(old, "text");
    const std::vector<TextItem> current{text("new", "new text")};
    // One search need not drop the old copies at once; they only have to be gone after twenty
    // searches without them.
    for (int i = 0; i < 20; ++i) {
        index.matching(current, "text");
    }
    // Read after the loop, so the difference below comes from the last search alone: 400 folds,
    // one for each old entry.
    const auto folds = index.foldsMade();
    // Gone: searching the old entries again folds them anew.
    index.matching(old, "text");
    EXPECT_EQ(index.foldsMade(), folds + old.size());
}

} // namespace
