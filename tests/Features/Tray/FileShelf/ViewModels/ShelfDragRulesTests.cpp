/*
 * Covers what a press on a shelf card turns into and what a drag or the card's menu then offers.
 * Distance separates a click from a drag, the selection decides which files travel, and those
 * files are written out as clipboard-style text payloads. The menu tests flatten entries into
 * strings so that order, icons and shortcuts can be compared in one go.
 */
#include "Features/Tray/FileShelf/ViewModels/ShelfCardMenu.h"
#include "Features/Tray/FileShelf/ViewModels/ShelfDragRules.h"

#include <gtest/gtest.h>

namespace {

using Paths = std::vector<std::filesystem::path>;

// The distance is measured in a straight line and four itself still counts. From (10, 10) to (13,
// 13) is about 4.24, so it is no click, although neither axis moved more than three.
TEST(ShelfDragRulesTest, AReleaseWithinFourPointsIsAClick) {
    struct Case {
        platform::Point release;
        bool click;
    };
    for (const Case& c : {
             Case{{10, 10}, true},
             Case{{14, 10}, true},
             Case{{10, 6}, true},
             Case{{14.1, 10}, false},
             Case{{13, 13}, false},
         }) {
        EXPECT_EQ(ShelfDragRules::isClick({10, 10}, c.release), c.click) << c.release.x << "," << c.release.y;
    }
}

// A card outside the selection travels alone and leaves the selection out of it. Membership is
// judged on the normalized path, so "/home/u/./x/../b.png" matches the selected b.png, and the
// payload then uses the selection's own spelling.
TEST(ShelfDragRulesTest, ADragCarriesTheSelectionOnlyWhenTheCardIsPartOfIt) {
    const Paths selection{"/home/u/a.txt", "/home/u/b.png", "/home/u/c.pdf"};
    struct Case {
        const char* card;
        Paths selected;
        Paths dragged;
    };
    for (const Case& c : {
             Case{"/home/u/b.png", selection, selection},
             // The same file written another way still counts as selected.
             Case{"/home/u/./x/../b.png", selection, selection},
             Case{"/home/u/d.txt", selection, {"/home/u/d.txt"}},
             Case{"/home/u/d.txt", {}, {"/home/u/d.txt"}},
             Case{"/home/u/a.txt", {"/home/u/a.txt"}, {"/home/u/a.txt"}},
         }) {
        EXPECT_EQ(ShelfDragRules::dragURLs(c.card, c.selected), c.dragged) << c.card;
    }
}

TEST(ShelfDragRulesTest, DragImagesStackSixPointsApart) {
    EXPECT_EQ(ShelfDragRules::dragImageFrame(0), (platform::Rect{0, 0, 64, 64}));
    // The fourth image is shifted 3 * 6 = 18 points on both axes; the size doesn't change with
    // depth.
    EXPECT_EQ(ShelfDragRules::dragImageFrame(3), (platform::Rect{18, 18, 64, 64}));
}

TEST(ShelfDragRulesTest, OnlyImageExtensionsAreDrawnFromTheFile) {
    for (const char* path :
         {"/a.png", "/a.JPG", "/a.jpeg", "/a.heic", "/a.WebP", "/a.gif", "/a.tiff", "/a.bmp", "/a.icns"}) {
        EXPECT_TRUE(ShelfDragRules::drawsImageOfFile(path)) << path;
    }
    // Only the last extension counts, so a.png.txt is out. "/png" has no dot at all, and "/.png"
    // is a hidden file's name without an extension.
    for (const char* path : {"/a.svg", "/a.pdf", "/png", "/a.png.txt", "/.png", "/a."}) {
        EXPECT_FALSE(ShelfDragRules::drawsImageOfFile(path)) << path;
    }
}

// Spaces and non-ASCII bytes are percent-encoded, so "ü" becomes its two UTF-8 bytes, %C3%BC. The
// two formats end differently: the URI list closes every line with CR LF, while the other starts
// with the operation, separates with LF and has nothing after the last file.
TEST(ShelfDragRulesTest, DragPayloadsNameEveryFileAsACopy) {
    const Paths urls{"/tmp/a b.txt", "/tmp/ü.png"};
    EXPECT_EQ(ShelfDragRules::uriList(urls), "file:///tmp/a%20b.txt\r\nfile:///tmp/%C3%BC.png\r\n");
    EXPECT_EQ(ShelfDragRules::gnomeCopiedFiles(urls), "copy\nfile:///tmp/a%20b.txt\nfile:///tmp/%C3%BC.png");
}

TEST(ShelfCardMenuTest, EntriesFollowWhatTheFileIs) {
    using ShelfCardMenu::Action;
    // Gives title key, symbol and shortcut joined by bars, and "-" for a separator. Nothing after
    // the last bar means no shortcut, whereas the preview entry ends in a space because its key is
    // the space bar.
    auto shape = [](const std::vector<ShelfCardMenu::Entry>& entries) {
        std::vector<std::string> out;
        for (const auto& entry : entries) {
            out.push_back(
                entry.isSeparator ? "-" : entry.titleKey + "|" + entry.symbol + "|" + entry.keyEquivalent);
        }
        return out;
    };
    // These entries close the menu for every kind of file; only the head in front of them varies.
    const std::vector<std::string> tail{"-",
                                        "shelf.showInFinder|folder|",
                                        "shelf.copyFile|doc.on.doc|",
                                        "shelf.copyDiskPath|link|",
                                        "shelf.airdrop|dot.radiowaves.up.forward|",
                                        "-",
                                        "shelf.delete|trash|"};
    auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // A PDF: preview first, on the space key.
    EXPECT_EQ(shape(ShelfCardMenu::entries(true, false)),
              with({"shelf.quickLook|eye| ", "shelf.open|arrow.up.forward.app|"}));
    // A program: the warning, and no preview.
    EXPECT_EQ(shape(ShelfCardMenu::entries(false, true)),
              with({"shelf.openExecutable|exclamationmark.triangle|"}));

    const auto entries = ShelfCardMenu::entries(true, false);
    std::vector<Action> actions;
    // Separators are skipped because they stand for no action. The rest must come in this order,
    // which ties each title checked above to the action it triggers.
    for (const auto& entry : entries) {
        if (!entry.isSeparator) {
            actions.push_back(entry.action);
        }
    }
    EXPECT_EQ(actions, (std::vector<Action>{Action::quickLook, Action::open, Action::reveal, Action::copyFile,
                                            Action::copyPath, Action::airDrop, Action::remove}));
}

} // namespace
