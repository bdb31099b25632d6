/*
 * Checks the answers the hot zone provider gives about the active screen, the panel's frame, the
 * notch state and the closed notch's size. It takes the screen from a real DisplayManager on fake
 * screens and the rest from a stub owner holding the view model and the panel, either of which may
 * be absent.
 */
#include "Core/SystemServices/DefaultZodizHotZoneProvider.h"

#include "Core/SystemServices/DisplayManager.h"
#include "Core/SystemServices/ScreensTestDoubles.h"
#include "Platform/Testing/FakeScreens.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

namespace {

class DefaultZodizHotZoneProviderTest : public ::testing::Test {
protected:
    DefaultZodizHotZoneProviderTest() {
        platform::ScreenDescription d;
        d.localizedName = "Main";
        d.frame = {0, 0, 1512, 982};
        d.displayNumber = 1;
        d.isPrimary = true;
        screens_.setScreens({d});
        // Built after the screens are set. The tests never run the loop, so the screen's frame has
        // to be available straight after construction.
        displays_ = std::make_unique<DisplayManager>(screens_, settings_, loop_);
        owner_.viewModel_ = &viewModel_;
    }

    platform::testing::FakeScreens screens_;
    screens_testing::StubSettings settings_;
    platform::testing::ManualRunLoop loop_;
    std::unique_ptr<DisplayManager> displays_;
    screens_testing::StubViewModel viewModel_;
    screens_testing::StubPanelOwner owner_;
};

TEST_F(DefaultZodizHotZoneProviderTest, AnswersFromTheScreenModelAndTheViewModelBeforeThePanelExists) {
    DefaultZodizHotZoneProvider provider(*displays_, owner_);
    viewModel_.currentSize().set({310, 32}); // closed with wings
    EXPECT_EQ(provider.activeScreenFrame(), (platform::Rect{0, 0, 1512, 982}));
    EXPECT_EQ(provider.currentPanelFrame(), std::nullopt);
    EXPECT_EQ(provider.currentZodizState(), ZodizState::closed);
    EXPECT_EQ(provider.closedZodizSize(), (platform::Size{310, 32}));

    // The panel arrives after the provider was built, so the provider must ask the owner again on
    // each call rather than remember the first answer.
    owner_.panel_ = std::make_shared<screens_testing::StubPanel>(platform::Rect{568, 906, 376, 76});
    EXPECT_EQ(provider.currentPanelFrame(), (platform::Rect{568, 906, 376, 76}));
}

TEST_F(DefaultZodizHotZoneProviderTest, TheOpenNotchsSizeIsNeverTakenForTheClosedOne) {
    DefaultZodizHotZoneProvider provider(*displays_, owner_);
    // This is the size of an open notch. Only in the closed state does the current size count as
    // the closed one; expanded and hud give the fallback of 185 by 32.
    viewModel_.currentSize().set({520, 220});
    for (ZodizState state : {ZodizState::expanded, ZodizState::hud}) {
        viewModel_.state().set(state);
        EXPECT_EQ(provider.currentZodizState(), state);
        EXPECT_EQ(provider.closedZodizSize(), (platform::Size{185, 32}));
    }
    // No view model yet: a closed notch of the fallback size.
    owner_.viewModel_ = nullptr;
    EXPECT_EQ(provider.currentZodizState(), ZodizState::closed);
    EXPECT_EQ(provider.closedZodizSize(), (platform::Size{185, 32}));
}

} // namespace
