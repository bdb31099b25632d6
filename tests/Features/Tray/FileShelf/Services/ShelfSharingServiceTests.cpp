/*
 * Follows a share from the request to its end, using a fake nearby service whose sessions are
 * finished by hand and fake bookmarks that log each start and stop of file access. A share that
 * cannot begin raises a notice and leaves access alone; one that begins holds access until it ends
 * or another replaces it. The last test uses the Linux implementation in place of the fake.
 */
#include "Features/Tray/FileShelf/Services/ShelfSharingService.h"

#include "Platform/Linux/NoNearbySharing.h"
#include "Platform/Testing/FakeFileBookmarks.h"
#include "Platform/Testing/FakeNearbySharing.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ShelfSharingServiceTest : public ::testing::Test {
protected:
    platform::testing::FakeNearbySharing nearby;
    platform::testing::FakeFileBookmarks bookmarks;
    ShelfSharingService sharing{nearby, bookmarks};
};

TEST_F(ShelfSharingServiceTest, AShareThatCannotBeMadeRaisesTheNoticeAndTouchesNothing) {
    // An empty list is no failed share, so no notice appears.
    sharing.shareViaAirDrop({});
    EXPECT_FALSE(sharing.airdropUnavailableAlert().get());

    // Either condition alone prevents the share: no service at all, or one that refuses these
    // files.
    for (const auto& [available, accepts] : {std::pair{false, true}, std::pair{true, false}}) {
        nearby.available = available;
        nearby.accepts = accepts;
        sharing.airdropUnavailableAlert().set(false);
        sharing.shareViaAirDrop({"/a.pdf"});
        EXPECT_TRUE(sharing.airdropUnavailableAlert().get());
        EXPECT_FALSE(sharing.isSharingActive().get());
    }
    EXPECT_TRUE(bookmarks.calls.empty());
    EXPECT_TRUE(nearby.shares.empty());
}

TEST_F(ShelfSharingServiceTest, ASessionHoldsAccessUntilItEndsSentOrNot) {
    // Only /a.pdf is granted. Access to /b.pdf is tried as well, but as it was not obtained it is
    // neither listed as active nor stopped.
    bookmarks.grants = {"/a.pdf"};
    for (const bool sent : {true, false}) {
        bookmarks.calls.clear();
        sharing.shareViaAirDrop({"/a.pdf", "/b.pdf"});
        EXPECT_TRUE(sharing.isSharingActive().get());
        EXPECT_EQ(sharing.activeSecurityScopedURLs(), std::vector<fs::path>{"/a.pdf"});
        // The fake keeps the sessions of earlier rounds, so the newest is the last index: 0 in the
        // first round, 1 in the second.
        nearby.finish(nearby.shares.size() - 1, sent);
        EXPECT_FALSE(sharing.isSharingActive().get());
        EXPECT_TRUE(sharing.activeSecurityScopedURLs().empty());
        EXPECT_EQ(bookmarks.calls, (std::vector<std::string>{"start /a.pdf", "start /b.pdf", "stop /a.pdf"}));
    }
}

TEST_F(ShelfSharingServiceTest, ASecondShareReleasesTheFirstAndOutlivesItsEnd) {
    bookmarks.grants = {"/a.pdf", "/b.pdf"};
    sharing.shareViaAirDrop({"/a.pdf"});
    sharing.shareViaAirDrop({"/b.pdf"});
    // The first file's access is stopped before the second's is started, even though the first
    // session has not reported its end.
    EXPECT_EQ(bookmarks.calls, (std::vector<std::string>{"start /a.pdf", "stop /a.pdf", "start /b.pdf"}));
    // The first window closing late does not end the share that replaced it.
    nearby.finish(0, false);
    EXPECT_TRUE(sharing.isSharingActive().get());
    nearby.finish(1, true);
    EXPECT_FALSE(sharing.isSharingActive().get());
}

TEST(ShelfSharingOnLinuxTest, EveryShareEndsInTheNotAvailableNotice) {
    platform::NoNearbySharing none;
    platform::testing::FakeFileBookmarks bookmarks;
    ShelfSharingService sharing(none, bookmarks);
    EXPECT_FALSE(sharing.isAirDropAvailable());
    sharing.shareViaAirDrop({"/a.pdf"});
    EXPECT_TRUE(sharing.airdropUnavailableAlert().get());
    EXPECT_FALSE(sharing.isSharingActive().get());
}

} // namespace
