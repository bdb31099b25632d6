/*
 * Checks the decisions behind the disk map page: what it shows, how wide its panel is, which child
 * is described, what can be reviewed and how the captions read. The rules are called directly with
 * small hand-built folders or plain numbers, so no view or scan is involved. Tests that compare
 * wording hold the English texts for their duration.
 */
#include "Features/Cleaner/DiskMap/Layout/DiskMapPageRules.h"

#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

using DiskMapPageRules::Content;
using DiskMapPageRules::Note;

DiskMapNode child(const std::string& name, std::int64_t bytes, bool isFolder = true) {
    DiskMapNode node;
    node.name = name;
    node.path = "/home/ana/" + name;
    node.bytes = bytes;
    node.isFolder = isFolder;
    return node;
}

// The total is summed before the move empties the parameter. The path matches the prefix used by
// child, which is how the tests recognise the folder itself when it is returned instead of a
// child.
DiskMapNode folderOf(std::vector<DiskMapNode> children) {
    DiskMapNode folder;
    folder.name = "ana";
    folder.path = "/home/ana";
    folder.isFolder = true;
    for (const auto& c : children) {
        folder.bytes += c.bytes;
    }
    folder.children = std::move(children);
    return folder;
}

// Once there is a folder the map stays up, even with a scan running. The second argument matters
// only without a folder.
TEST(DiskMapPageRules, ContentFollowsTheFolderThenTheScan) {
    EXPECT_EQ(DiskMapPageRules::content(true, true), Content::map);
    EXPECT_EQ(DiskMapPageRules::content(true, false), Content::map);
    EXPECT_EQ(DiskMapPageRules::content(false, true), Content::scanning);
    EXPECT_EQ(DiskMapPageRules::content(false, false), Content::empty);
}

// The expected values fit 0.32 of the width, rounded and kept within 260 to 300. 814 * 0.32 =
// 260.48 gives 260, while 814.0625 * 0.32 = 260.5 rounds up to 261. At the upper end 935.9375 *
// 0.32 = 299.5 reaches 300. Zero and negative widths get the lower bound.
TEST(DiskMapPageRules, PanelIsAThirdOfTheAreaWithinItsBounds) {
    const struct {
        double width;
        int expected;
    } cases[] = {
        {0, 260},     {700, 260},      {814, 260},  {814.0625, 261}, {900, 288},
        {935.9, 299}, {935.9375, 300}, {1100, 300}, {-5, 260},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiskMapPageRules::panelWidth(c.width), c.expected) << c.width;
    }
}

TEST(DiskMapPageRules, ShownIsTheLiveSelectionElseTheLargestChildWithBytes) {
    const DiskMapNode folder = folderOf({child("zero", 0), child("big", 500), child("small", 100, false)});
    EXPECT_EQ(DiskMapPageRules::shown(folder, std::nullopt).name, "big");
    // The value kept at selection wins, even where a rescan changed the child.
    DiskMapNode picked = child("small", 90, false);
    EXPECT_EQ(DiskMapPageRules::shown(folder, picked).bytes, 90);
    // A selection that is no longer among the children is dropped, even though its 700 bytes
    // exceed every child's.
    EXPECT_EQ(DiskMapPageRules::shown(folder, child("gone", 700)).name, "big");

    const DiskMapNode zeros = folderOf({child("a", 0), child("b", 0, false)});
    // With no child above zero bytes the folder itself is shown, so the caller still gets a node
    // to describe.
    EXPECT_EQ(DiskMapPageRules::shown(zeros, std::nullopt).path, "/home/ana");
    EXPECT_EQ(DiskMapPageRules::shown(folderOf({}), std::nullopt).path, "/home/ana");
}

TEST(DiskMapPageRules, LargestSkipsEmptyChildrenAndKeepsFive) {
    std::vector<DiskMapNode> children;
    for (int i = 7; i >= 1; --i) {
        children.push_back(child("c" + std::to_string(i), i * 100));
        children.push_back(child("empty" + std::to_string(i), 0, false));
    }
    const DiskMapNode folder = folderOf(children);
    // The results are pointers to nodes, so the folder is kept in a variable that outlives them.
    // Seven children hold bytes and an empty one follows each; the five kept are c7 to c3, so
    // empty children use up none of the five places.
    const auto largest = DiskMapPageRules::largest(folder);
    ASSERT_EQ(largest.size(), 5u);
    EXPECT_EQ(largest.front()->name, "c7");
    EXPECT_EQ(largest.back()->name, "c3");
    EXPECT_TRUE(DiskMapPageRules::largest(folderOf({child("a", 0)})).empty());
}

TEST(DiskMapPageRules, ShareIsCutToTheWholeAndNothingWithoutAHome) {
    EXPECT_DOUBLE_EQ(DiskMapPageRules::share(50, 200), 0.25);
    // 500 of 200 would be 2.5 and is cut to 1. A total of zero gives 0 instead of a division by
    // zero.
    EXPECT_DOUBLE_EQ(DiskMapPageRules::share(500, 200), 1.0);
    EXPECT_DOUBLE_EQ(DiskMapPageRules::share(50, 0), 0.0);
}

TEST(DiskMapPageRules, NoteAndReviewFollowCoverageThenWhatIsInside) {
    tavrin::testing::EnglishTexts texts;
    const struct {
        bool covered;
        bool isFolder;
        std::int64_t inside;
        Note note;
        bool offersReview;
    } cases[] = {
        {true, true, 5'000'000, Note::safe, true},    {true, false, 0, Note::safe, true},
        {false, true, 1, Note::inside, true},         {false, true, 0, Note::none, false},
        {false, false, 5'000'000, Note::none, false},
    };
    // Coverage is decided first, and the amount inside counts only for a folder that is not
    // covered. A file given 5 MB inside still gets no note and no review. The note text is empty
    // exactly when the note is none.
    for (const auto& c : cases) {
        const auto detail = DiskMapPageRules::detail(c.covered, c.isFolder, c.inside);
        EXPECT_EQ(detail.note, c.note) << c.covered << c.isFolder << c.inside;
        EXPECT_EQ(detail.offersReview, c.offersReview);
        EXPECT_EQ(detail.noteText.empty(), c.note == Note::none);
    }
    EXPECT_EQ(DiskMapPageRules::detail(false, true, 5'000'000).noteText,
              "5.0 MB inside can be reviewed in the cleaner.");
    // A covered folder never names an amount.
    EXPECT_EQ(DiskMapPageRules::detail(true, true, 5'000'000).noteText,
              "Safe cleanup rules cover this item. Review it in the cleaner.");
}

TEST(DiskMapPageRules, Texts) {
    tavrin::testing::EnglishTexts texts;
    EXPECT_EQ(DiskMapPageRules::summaryCaption(std::nullopt), "in your home folder");
    EXPECT_EQ(DiskMapPageRules::summaryCaption(500'000'000'000), "in your home folder, on a 500.0 GB disk");
    EXPECT_EQ(DiskMapPageRules::unreadable(0), std::nullopt);
    EXPECT_EQ(DiskMapPageRules::unreadable(1), "1 folder could not be read");
    EXPECT_EQ(DiskMapPageRules::unreadable(3), "3 folders could not be read");
    EXPECT_EQ(DiskMapPageRules::entriesWalked(1), "1 item read");
    EXPECT_EQ(DiskMapPageRules::entriesWalked(1234), "1234 items read");
    EXPECT_EQ(DiskMapPageRules::scannedAt(std::nullopt, 1000), std::nullopt);
    // The earlier time comes first and the current one second, both in seconds. 1000 - 2 * 3600 is
    // -6200, so times before zero must work too.
    EXPECT_EQ(DiskMapPageRules::scannedAt(1000 - 2 * 3600, 1000), "Scanned 2 hours ago");
    EXPECT_EQ(DiskMapPageRules::modifiedAt(1000 - 86400, 1000), "Modified yesterday");
    EXPECT_EQ(DiskMapPageRules::modifiedAt(std::nullopt, 1000), std::nullopt);
}

} // namespace
