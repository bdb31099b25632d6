#include "Features/Clipboard/Services/ClipboardTestSupport.h"

using tavrin::testing::ClipboardServiceTest;

namespace {

using Names = std::vector<std::string>;

class ClipboardRemovalTest : public ClipboardServiceTest {
protected:
    // A, B, C, D, E from the top, with A, C and E pinned.
    void fillABCDE() {
        for (const char* name : {"E", "D", "C", "B", "A"}) {
            ASSERT_TRUE(copy(name));
        }
        for (const char* name : {"A", "C", "E"}) {
            pin(name);
        }
        settle();
    }
};

} // namespace

TEST_F(ClipboardRemovalTest, UndoPutsEntriesBackWhereTheyWere) {
    fillABCDE();
    service->clearUnpinned();
    EXPECT_EQ(contents(), (Names{"A", "C", "E"}));
    const auto& removal = service->pendingRemoval().get();
    ASSERT_TRUE(removal.has_value());
    EXPECT_EQ(removal->count(), 2);
    EXPECT_FALSE(removal->isImages());
    EXPECT_EQ(removal->texts[0].offset, 1);
    EXPECT_EQ(removal->texts[1].offset, 3);
    settle();
    EXPECT_EQ(savedContents(), (Names{"A", "C", "E"}))
        << "the list is saved at once, before the window closes";

    service->undoRemoval();
    EXPECT_EQ(contents(), (Names{"A", "B", "C", "D", "E"}));
    EXPECT_FALSE(service->pendingRemoval().get().has_value());
    settle();
    EXPECT_EQ(savedContents(), (Names{"A", "B", "C", "D", "E"}));
}

TEST_F(ClipboardRemovalTest, EntriesRecordedDuringTheWindowShiftTheRestoredOnes) {
    fillABCDE();
    service->clearUnpinned();
    ASSERT_TRUE(copy("N"));
    service->undoRemoval();
    EXPECT_EQ(contents(), (Names{"N", "B", "A", "D", "C", "E"}));
}

TEST_F(ClipboardRemovalTest, ClearAllTakesPinsAndUndoKeepsThem) {
    fillABCDE();
    service->clearAll();
    EXPECT_TRUE(contents().empty());
    service->undoRemoval();
    EXPECT_EQ(contents(), (Names{"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(service->items().get()[0].isPinned);
    EXPECT_FALSE(service->items().get()[1].isPinned);
}

TEST_F(ClipboardRemovalTest, NothingMatchingStagesNothing) {
    fillABCDE();
    service->removeItem(service->items().get()[1].id); // B
    const auto pending = service->pendingRemoval().get();
    ASSERT_TRUE(pending.has_value());
    service->removeItem("0F1C07B2-0000-4000-8000-0000000000FF");
    EXPECT_EQ(service->pendingRemoval().get(), pending);
    bootTimers.advance(4.9);
    EXPECT_EQ(service->pendingRemoval().get(), pending) << "the running window is left alone";
    bootTimers.advance(0.2);
    EXPECT_FALSE(service->pendingRemoval().get().has_value()) << "committed after 5 s";
    service->undoRemoval();
    EXPECT_EQ(contents(), (Names{"A", "C", "D", "E"}));
}

TEST_F(ClipboardRemovalTest, TheWindowCountsTimeAsleep) {
    fillABCDE();
    service->clearUnpinned();
    bootTimers.suspend(3600);
    EXPECT_FALSE(service->pendingRemoval().get().has_value());
}

TEST_F(ClipboardRemovalTest, OnlyTheLatestRemovalCanBeUndone) {
    fillABCDE();
    service->removeItem(service->items().get()[1].id); // B
    bootTimers.advance(3);
    service->removeItem(service->items().get()[0].id); // A
    bootTimers.advance(3);
    ASSERT_TRUE(service->pendingRemoval().get().has_value()) << "the second window runs its own 5 s";
    service->undoRemoval();
    EXPECT_EQ(contents(), (Names{"A", "C", "D", "E"}));
}

TEST_F(ClipboardRemovalTest, ACopyAgainDuringTheWindowIsNotDuplicated) {
    fillABCDE();
    service->removeItem(service->items().get()[0].id); // A, pinned
    clock.advance(5);
    ASSERT_TRUE(copy("D"));
    ASSERT_TRUE(copy("A"));
    const auto fresh = service->items().get().front();
    EXPECT_FALSE(fresh.isPinned);
    service->undoRemoval();
    EXPECT_EQ(contents(), (Names{"A", "D", "B", "C", "E"}));
    EXPECT_EQ(service->items().get().front().id, fresh.id);
    EXPECT_TRUE(service->items().get().front().isPinned) << "the removed entry's pin moves to the fresh copy";
}

TEST_F(ClipboardRemovalTest, RestoredEntriesKeepTheirIndexFromTheTop) {
    fillABCDE();
    service->clearAll();
    ASSERT_TRUE(copy("X"));
    service->undoRemoval();
    EXPECT_EQ(contents(), (Names{"A", "B", "C", "D", "E", "X"}));
}

TEST_F(ClipboardRemovalTest, AnOffsetPastTheEndAppends) {
    fillABCDE();
    service->removeItem(service->items().get()[4].id); // E, at 4
    // A copy during the window trims the list below that offset.
    service->setMaxItems(1);
    ASSERT_TRUE(copy("Y"));
    EXPECT_EQ(contents(), (Names{"Y", "A", "C"}));
    service->undoRemoval();
    EXPECT_EQ(contents(), (Names{"Y", "A", "C", "E"}));
}

TEST_F(ClipboardRemovalTest, UndoAndCommitWithNothingPendingDoNothing) {
    fillABCDE();
    service->undoRemoval();
    service->commitPendingRemoval();
    EXPECT_EQ(contents(), (Names{"A", "B", "C", "D", "E"}));
}
