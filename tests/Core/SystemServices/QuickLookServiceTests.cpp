/*
 * Drives a QuickLookService against a fake panel and a hand-run loop, checking both what the
 * service publishes (open flag, selected file, file list) and what it does to the shared panel
 * (items, index, data source, visibility). While a preview is open the service is the panel's data
 * source, and it lets go of the panel when the preview ends. Work the service defers runs only
 * when a test calls loop.runPending(), so a check placed before that call sees the state in
 * between.
 */
#include "Core/SystemServices/QuickLookService.h"

#include "Platform/NoQuickLook.h"
#include "Platform/Testing/FakeQuickLook.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

using std::filesystem::path;

namespace {

const path a = "/home/me/a.png";
const path b = "/home/me/b.txt";
const path c = "/home/me/c.pdf";

class QuickLookServiceTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The service is given quickLook and
    // loop, so both must stand above it and outlive it.
    platform::testing::FakeQuickLook quickLook;
    platform::testing::ManualRunLoop loop;
    QuickLookService service{quickLook, loop};
    platform::testing::FakeQuickLookPanel& panel = quickLook.panel();
};

TEST_F(QuickLookServiceTest, EmptyListChangesNothing) {
    service.show({}, std::nullopt);
    EXPECT_FALSE(service.isQuickLookOpen().get());
    // The lookup count shows that an empty list is turned away before the panel is even asked for,
    // not merely that nothing opens.
    EXPECT_EQ(quickLook.lookupCount(), 0);
}

TEST_F(QuickLookServiceTest, OpensOnTheInitialFileOrTheFirst) {
    service.show({a, b}, b);
    EXPECT_TRUE(service.isQuickLookOpen().get());
    EXPECT_EQ(service.selectedURL().get(), b);
    EXPECT_EQ(panel.currentIndex(), 1u);
    EXPECT_EQ(panel.shownItems(), (std::vector<path>{a, b}));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.dataSource(), &service);

    service.show({a, b}, c); // not in the list: start at the first
    EXPECT_EQ(service.selectedURL().get(), a);
    EXPECT_EQ(panel.currentIndex(), 0u);
}

TEST_F(QuickLookServiceTest, SameListTwiceTogglesOffUnlessAFileIsNamed) {
    service.show({a, b}, std::nullopt);
    // The list is unchanged but a file is named, so the selection moves to b instead of closing.
    // Only the later call with nullopt counts as a toggle.
    service.show({a, b}, b);
    EXPECT_TRUE(service.isQuickLookOpen().get()) << "naming a file re-targets";
    EXPECT_EQ(service.selectedURL().get(), b);

    service.show({a, b}, std::nullopt);
    EXPECT_FALSE(service.isQuickLookOpen().get());
    EXPECT_TRUE(service.urls().get().empty());
    EXPECT_EQ(service.selectedURL().get(), std::nullopt);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.dataSource(), nullptr);

    service.show({b}, std::nullopt);
    service.show({a}, std::nullopt);
    EXPECT_TRUE(service.isQuickLookOpen().get()) << "another list replaces the preview";
    EXPECT_EQ(service.urls().get(), std::vector<path>{a});
}

TEST_F(QuickLookServiceTest, ClosingByHandTearsDownOnALaterTurnAndObservesOnce) {
    int closedCount = 0;
    auto sub = service.isQuickLookOpen().subscribeChanges([&](bool open) { closedCount += open ? 0 : 1; });
    service.show({a}, std::nullopt);
    service.show({a, b}, a); // re-targeting must not add a second observation
    panel.closeByUser();
    EXPECT_TRUE(service.isQuickLookOpen().get()) << "the panel finishes closing first";
    loop.runPending();
    EXPECT_FALSE(service.isQuickLookOpen().get());
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(panel.dataSource(), nullptr);
    EXPECT_EQ(panel.orderOutCount(), 0) << "the user already closed it";
}

TEST_F(QuickLookServiceTest, APanelTakenOverByAnotherOwnerIsLeftAlone) {
    // A foreign data source. hide() has to see that the panel no longer points at the service and
    // leave it as it is; clearing it blindly would cut off the new owner.
    struct Other final : platform::QuickLookDataSource {
        std::size_t numberOfPreviewItems() const override { return 0; }
        path previewItem(std::size_t) const override { return {}; }
    } other;
    service.show({a}, std::nullopt);
    panel.setDataSource(&other);
    service.hide();
    EXPECT_EQ(panel.dataSource(), &other);
}

TEST_F(QuickLookServiceTest, WithoutAPanelTheStateIsStillPublishedAndCanBeClosed) {
    quickLook.setHasPanel(false);
    service.show({a}, std::nullopt);
    EXPECT_TRUE(service.isQuickLookOpen().get());
    // With no panel to ask, the toggle has to be decided from the service's own published state.
    service.show({a}, std::nullopt);
    EXPECT_FALSE(service.isQuickLookOpen().get());
}

// What a test run of the program drives: no panel, only the published state.
TEST_F(QuickLookServiceTest, WithoutAPanelTheStateIsStillPublished) {
    platform::NoQuickLook none;
    QuickLookService windowless(none, loop);
    windowless.show({a, b}, b);
    EXPECT_TRUE(windowless.isQuickLookOpen().get());
    EXPECT_EQ(windowless.selectedURL().get(), b);
    EXPECT_EQ(windowless.urls().get(), (std::vector<path>{a, b}));
    windowless.show({a, b}, std::nullopt);
    EXPECT_FALSE(windowless.isQuickLookOpen().get()) << "the same list again still toggles";
    windowless.show({c}, std::nullopt);
    windowless.hide();
    EXPECT_FALSE(windowless.isQuickLookOpen().get());
    EXPECT_FALSE(windowless.selectedURL().get().has_value());
}

TEST_F(QuickLookServiceTest, DataSourceNeverReadsOutOfRange) {
    service.show({a, b}, std::nullopt);
    EXPECT_EQ(service.numberOfPreviewItems(), 2u);
    EXPECT_EQ(service.previewItem(1), b);
    // Index 2 is one past the end of a two-item list, and the answer is an empty path.
    EXPECT_EQ(service.previewItem(2), path());
}

TEST_F(QuickLookServiceTest, ADismissalAfterTheServiceIsGoneIsDropped) {
    {
        // The dismissal is put off to the loop, and the inner scope destroys the service before
        // the loop runs. The queued work must therefore notice that its service is gone; the
        // runPending() after the scope is where a stale pointer would be used.
        QuickLookService shortLived(quickLook, loop);
        shortLived.show({a}, std::nullopt);
        shortLived.handlePanelDismissal();
        // Still attached, because the teardown has only been queued. It is the end of the scope
        // that clears the source.
        EXPECT_EQ(panel.dataSource(), &shortLived);
    }
    EXPECT_EQ(panel.dataSource(), nullptr) << "a source that is gone is not left on the panel";
    loop.runPending();
    panel.closeByUser(); // no observer left
    loop.runPending();
    SUCCEED();
}

} // namespace
