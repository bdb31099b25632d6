/*
 * Follows a shelf card's mouse presses, drags and menu actions through a host wired to recording
 * callbacks and fake services. A press is remembered, movement past a threshold turns it into a
 * drag carrying files, and a release without a drag may count as a click that toggles the
 * selection. The host reports drags to a detector and sends menu actions either to its callbacks
 * or to the service concerned. The tests read the recorded ids, file lists and flags afterwards.
 */
#include "Features/Tray/FileShelf/ViewModels/MultiFileDragHost.h"

#include "Features/Tray/FileShelf/Services/ShelfActionService.h"
#include "Platform/Testing/FakeAlerts.h"
#include "Platform/Testing/FakeFileBookmarks.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Support/ZodizServiceFakes.h"

#include <gtest/gtest.h>

namespace {

using Paths = std::vector<std::filesystem::path>;

FileShelfItem shelfItem(const std::string& id, const std::filesystem::path& path) {
    FileShelfItem item;
    item.id = id;
    item.fileURL = path;
    item.fileName = path.filename().string();
    item.fileSizeFormatted = "1 KB";
    return item;
}

// The callbacks capture this, so a stage must not be copied or moved. The detector is declared
// before the host that points at it and so outlives it.
struct HostStage {
    tavrin::testing::FakeDragDetector detector;
    MultiFileDragHost host;
    std::vector<std::string> toggled;
    std::vector<std::string> removed;
    std::vector<std::string> previewed;
    Paths selection;

    HostStage() {
        host.currentItem = shelfItem("A", "/tmp/a.pdf");
        // Reads the selection at the moment of the call, so a test can change it after the stage
        // is built.
        host.getSelectedURLs = [this] { return selection; };
        host.onToggleSelection = [this](const std::string& id) { toggled.push_back(id); };
        host.onRemoveItem = [this](const std::string& id) { removed.push_back(id); };
        host.onQuickLookItem = [this](const std::string& id) { previewed.push_back(id); };
        host.dragDetector = &detector;
    }
};

// Each press ends in one toggle, in a drag, or in neither. Exactly four points still counts as a
// click, while 14.1 starts a drag that stays a drag even though the button comes up back at the
// start. A release ten points away with no movement reported in between does nothing.
TEST(MultiFileDragHostTest, AClickTogglesOnceAndADragNever) {
    struct Case {
        const char* name;
        std::vector<platform::Point> moves;
        platform::Point release;
        std::size_t toggles;
        bool drags;
    };
    for (const Case& c : {
             Case{"still", {}, {10, 10}, 1, false},
             Case{"four points away", {{14, 10}}, {14, 10}, 1, false},
             Case{"released farther without a drag", {}, {20, 10}, 0, false},
             Case{"moved past the threshold", {{14.1, 10}}, {10, 10}, 0, true},
         }) {
        HostStage stage;
        stage.host.mouseDown({10, 10});
        bool dragged = false;
        for (const auto& point : c.moves) {
            const auto drag = stage.host.mouseDragged(point);
            EXPECT_FALSE(drag.passOn) << c.name;
            if (!drag.urls.empty()) {
                dragged = true;
                // The host doesn't run the drag itself; whoever receives the files has to report
                // its end, as is done here.
                stage.host.dragEnded();
            }
        }
        stage.host.mouseUp(c.release);
        EXPECT_EQ(stage.toggled.size(), c.toggles) << c.name;
        EXPECT_EQ(dragged, c.drags) << c.name;
        // The release clears the starting point in every case, so later movement can't be measured
        // from an old press.
        EXPECT_FALSE(stage.host.dragStartPoint()) << c.name;
    }
}

TEST(MultiFileDragHostTest, OnePressStartsOneDragAndTellsTheDetectorForItsSpan) {
    HostStage stage;
    stage.selection = {"/tmp/a.pdf", "/tmp/b.png"};
    stage.host.mouseDown({0, 0});
    const auto first = stage.host.mouseDragged({10, 0});
    EXPECT_EQ(first.urls, stage.selection);
    EXPECT_TRUE(stage.detector.isDraggingFromShelf());
    EXPECT_TRUE(stage.host.isDraggingSessionActive());
    // The rest of the press starts nothing more.
    EXPECT_TRUE(stage.host.mouseDragged({30, 0}).urls.empty());
    // The end of the drag clears the detector at once, but the session flag stays up until the
    // next press. That is what keeps the release that follows from being taken for a click.
    stage.host.dragEnded();
    EXPECT_FALSE(stage.detector.isDraggingFromShelf());
    EXPECT_TRUE(stage.host.isDraggingSessionActive());
    stage.host.mouseUp({30, 0});
    EXPECT_TRUE(stage.toggled.empty());
    EXPECT_TRUE(stage.removed.empty());
    stage.host.mouseDown({0, 0});
    EXPECT_FALSE(stage.host.isDraggingSessionActive());
}

// With no item the host passes the movement on instead of claiming it, offers an empty menu and
// ignores actions, so no callback ever receives an id that isn't there.
TEST(MultiFileDragHostTest, WithoutAnItemNothingHappens) {
    HostStage stage;
    stage.host.currentItem.reset();
    stage.host.mouseDown({0, 0});
    EXPECT_TRUE(stage.host.mouseDragged({20, 0}).passOn);
    stage.host.mouseUp({0, 0});
    EXPECT_TRUE(stage.host.menuEntries().empty());
    stage.host.perform(ShelfCardMenu::Action::remove);
    stage.host.perform(ShelfCardMenu::Action::quickLook);
    EXPECT_TRUE(stage.toggled.empty());
    EXPECT_TRUE(stage.removed.empty());
    EXPECT_TRUE(stage.previewed.empty());
    EXPECT_FALSE(stage.detector.isDraggingFromShelf());
}

TEST(MultiFileDragHostTest, MenuActionsNameTheCurrentEntry) {
    HostStage stage;
    stage.host.perform(ShelfCardMenu::Action::quickLook);
    stage.host.perform(ShelfCardMenu::Action::remove);
    EXPECT_EQ(stage.previewed, (std::vector<std::string>{"A"}));
    EXPECT_EQ(stage.removed, (std::vector<std::string>{"A"}));
    // No preview for what cannot be previewed, even when asked directly.
    stage.host.currentItem = shelfItem("B", "/tmp/run.sh");
    stage.host.perform(ShelfCardMenu::Action::quickLook);
    EXPECT_EQ(stage.previewed.size(), 1u);
}

TEST(MultiFileDragHostTest, SendingTakesWhatTheOwnerSelectsAndNeedsAService) {
    HostStage stage;
    tavrin::testing::FakeShelfSharing sharing;
    stage.selection = {"/tmp/a.pdf", "/tmp/b.png"};
    // No sharing service is set yet, so the action has to be a quiet no-op and not a null
    // dereference.
    stage.host.perform(ShelfCardMenu::Action::airDrop);
    EXPECT_TRUE(sharing.shared.empty());
    stage.host.sharing = &sharing;
    stage.host.perform(ShelfCardMenu::Action::airDrop);
    // Without a selection callback the card falls back to its own file, which gives the second,
    // single-file entry in the expected list.
    stage.host.getSelectedURLs = nullptr;
    stage.host.perform(ShelfCardMenu::Action::airDrop);
    EXPECT_EQ(sharing.shared, (std::vector<Paths>{stage.selection, {"/tmp/a.pdf"}}));
}

// Unlike sending, these actions ignore the selection: two files are selected, yet only the card's
// own a.pdf is copied, revealed and opened.
TEST(MultiFileDragHostTest, FileActionsWorkOnTheCardsOwnFileWhateverIsSelected) {
    HostStage stage;
    platform::testing::FakeWorkspace workspace;
    platform::testing::FakePasteboard pasteboard;
    platform::testing::FakeAlerts alerts;
    platform::testing::NoFileBookmarks bookmarks;
    ShelfActionService actions({workspace, pasteboard, alerts, bookmarks});
    stage.host.actions = &actions;
    stage.selection = {"/tmp/a.pdf", "/tmp/b.png"};

    stage.host.perform(ShelfCardMenu::Action::copyFile);
    ASSERT_EQ(pasteboard.written().size(), 1u);
    // The first representation of the first write is the URI list, in which every line ends in CR
    // LF, the last one too.
    const auto& uris = pasteboard.written().front().front();
    EXPECT_EQ(std::string(uris.data.begin(), uris.data.end()), "file:///tmp/a.pdf\r\n");
    stage.host.perform(ShelfCardMenu::Action::reveal);
    stage.host.perform(ShelfCardMenu::Action::open);
    EXPECT_EQ(workspace.actions, (std::vector<std::string>{"reveal /tmp/a.pdf", "openFile /tmp/a.pdf"}));
}

} // namespace
