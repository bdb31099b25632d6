/*
 * Checks how one brightness value reaches displays of different abilities: a built-in panel
 * through its backlight, an external one by scaling its gamma curves. Gamma dimming outlasts the
 * call that set it, so the service notes it in the user defaults and undoes it on request, on
 * destruction or at the next start. The fake control records the writes, gamma scales, restores
 * and resets the tests compare. One test puts a simulated control in front of it to show that
 * nothing gets through.
 */
#include "Core/SystemServices/DisplayBrightnessService.h"
#include "Core/SystemServices/StubDisplayManager.h"
#include "Platform/SimulatedDisplayControl.h"
#include "Platform/Testing/FakeDisplayControl.h"
#include "Platform/Testing/LogCapture.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::FakeDisplayControl;
using tavrin::testing::StubDisplayManager;

constexpr std::uint32_t kPanel = 70;
constexpr std::uint32_t kExternal = 82;

class DisplayBrightnessServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        defaults = env.environment().userDefaults();
        control.addDisplay(
            kPanel, {.builtin = true, .brightness = 0.6F, .acceptsBrightness = true, .hasGamma = true});
        control.addDisplay(
            kExternal,
            {.builtin = false, .brightness = std::nullopt, .acceptsBrightness = false, .hasGamma = true});
        // The external display is both the main one and first in the list, while the panel is the
        // only built-in one. A wrong order of choice therefore gives a different ID.
        control.setMainDisplay(kExternal);
        displays.screens().set({StubDisplayManager::screen(kExternal), StubDisplayManager::screen(kPanel)});
    }

    std::unique_ptr<DisplayBrightnessService> make() {
        return std::make_unique<DisplayBrightnessService>(control, displays, defaults);
    }
    // The presence of the key is what counts here, not its value: it stands for gamma dimming that
    // has yet to be undone.
    bool dimmingRecorded() const {
        return defaults->object(DisplayBrightnessService::kDimmingInForceKey).has_value();
    }

    tavrin::testing::TestEnvironment env;
    std::shared_ptr<platform::UserDefaults> defaults;
    FakeDisplayControl control;
    StubDisplayManager displays;
};

TEST_F(DisplayBrightnessServiceTest, BuiltInPanelActiveDrivesTheBacklightOnly) {
    displays.activeScreenInfo().set(StubDisplayManager::screen(kPanel));
    auto service = make();
    EXPECT_FLOAT_EQ(service->currentBrightness().get(), 0.6F);

    EXPECT_TRUE(service->setBrightness(0.4F));

    ASSERT_EQ(control.brightnessWrites().size(), 1U);
    EXPECT_EQ(control.brightnessWrites()[0].display, kPanel);
    // The backlight alone does the work, so there is no gamma change to undo later and no record
    // is kept.
    EXPECT_TRUE(control.gammaScales().empty());
    EXPECT_FLOAT_EQ(service->currentBrightness().get(), 0.4F);
    EXPECT_FALSE(dimmingRecorded());
}

TEST_F(DisplayBrightnessServiceTest, ExternalActiveIsDimmedByGammaAndThePanelFollows) {
    displays.activeScreenInfo().set(StubDisplayManager::screen(kExternal));
    auto service = make();

    EXPECT_TRUE(service->setBrightness(0.4F));

    EXPECT_FLOAT_EQ(control.gammaScales().at(kExternal), 0.4F);
    // The one backlight write goes to the panel although the external display is active: both get
    // 0.4, each in the way it supports.
    ASSERT_EQ(control.brightnessWrites().size(), 1U);
    EXPECT_EQ(control.brightnessWrites()[0].display, kPanel);
    EXPECT_FLOAT_EQ(control.brightnessWrites()[0].value, 0.4F);
    EXPECT_TRUE(dimmingRecorded());
}

TEST_F(DisplayBrightnessServiceTest, ResolvesActiveThenFirstBuiltInThenMain) {
    auto service = make();
    EXPECT_EQ(service->resolveActiveDisplayID(), kPanel) << "no active screen: the built-in panel";

    displays.activeScreenInfo().set(StubDisplayManager::screen(kExternal));
    EXPECT_EQ(service->resolveActiveDisplayID(), kExternal);

    // An active screen without a display ID can't be used, so the search goes on; with the panel
    // gone from the list it ends at the main display.
    displays.activeScreenInfo().set(StubDisplayManager::screen(std::nullopt));
    displays.screens().set({StubDisplayManager::screen(kExternal)});
    EXPECT_EQ(service->resolveActiveDisplayID(), kExternal) << "nothing built in: the main display";
}

TEST_F(DisplayBrightnessServiceTest, ReadsCountOnlyWhenNotNegativeAndAreClamped) {
    struct Case {
        std::optional<float> read;
        float expected;
        bool supported;
    };
    // A read of 1.4 is clamped to 1.0 and still shows support. A read of -0.2 counts like no read
    // at all: the value stays at 0.75 and brightness is reported as unsupported.
    for (const auto& c :
         {Case{-0.2F, 0.75F, false}, Case{1.4F, 1.0F, true}, Case{std::nullopt, 0.75F, false}}) {
        FakeDisplayControl fake;
        fake.addDisplay(kPanel,
                        {.builtin = true, .brightness = c.read, .acceptsBrightness = true, .hasGamma = true});
        StubDisplayManager only;
        only.screens().set({StubDisplayManager::screen(kPanel)});
        DisplayBrightnessService service(fake, only, defaults);
        EXPECT_FLOAT_EQ(service.fetchCurrentBrightness(), c.expected);
        EXPECT_EQ(service.isBrightnessSupported().get(), c.supported);
    }
}

TEST_F(DisplayBrightnessServiceTest, ChangeNoDisplayTookIsReportedAsNotApplied) {
    FakeDisplayControl bare;
    bare.addDisplay(
        kExternal,
        {.builtin = false, .brightness = std::nullopt, .acceptsBrightness = false, .hasGamma = false});
    bare.setMainDisplay(kExternal);
    StubDisplayManager none;
    DisplayBrightnessService service(bare, none, defaults);

    // This display has neither a backlight nor gamma curves, so both calls fail and the published
    // value must not move to a level that no display shows.
    EXPECT_FALSE(service.setBrightness(0.3F));
    EXPECT_FLOAT_EQ(service.adjustBrightness(-0.2F), DisplayBrightnessService::kStartBrightness);
    EXPECT_FLOAT_EQ(service.currentBrightness().get(), DisplayBrightnessService::kStartBrightness);
    EXPECT_FALSE(service.isBrightnessSupported().get());
}

// What a test run of the program drives: the displays are read, never changed.
TEST_F(DisplayBrightnessServiceTest, OnSimulatedDisplaysOnlyThePublishedValueChanges) {
    displays.activeScreenInfo().set(StubDisplayManager::screen(kExternal));
    // Wraps the fake, so reads reach it while writes must stop at the wrapper. The checks at the
    // end look at the inner control for that reason.
    platform::SimulatedDisplayControl simulated(control);
    auto service = std::make_unique<DisplayBrightnessService>(simulated, displays, defaults);
    // The external display is active but has no brightness to read, so the value comes from the
    // panel.
    EXPECT_FLOAT_EQ(service->currentBrightness().get(), 0.6F) << "read from the built-in panel";

    EXPECT_TRUE(service->setBrightness(1.3F));
    EXPECT_FLOAT_EQ(service->currentBrightness().get(), 1.0F);
    service->setBrightness(0.9F);
    // Adjustments are clamped like direct settings: 0.9 + 0.3 gives 1.0, and below, 0.1 - 0.3
    // gives 0.0.
    EXPECT_FLOAT_EQ(service->adjustBrightness(0.3F), 1.0F);
    service->setBrightness(0.1F);
    EXPECT_FLOAT_EQ(service->adjustBrightness(-0.3F), 0.0F);
    service->restoreColorSyncSettings();
    // Destroyed before the checks so that whatever the destructor does to the displays is covered
    // too.
    service.reset();

    EXPECT_TRUE(control.brightnessWrites().empty());
    EXPECT_TRUE(control.gammaScales().empty());
    EXPECT_EQ(control.restoreCount() + control.resetCount(), 0);
    EXPECT_FALSE(dimmingRecorded());
}

TEST_F(DisplayBrightnessServiceTest, DimmingIsUndoneAtShutdownAndAfterARunThatNeverRestored) {
    displays.activeScreenInfo().set(StubDisplayManager::screen(kExternal));
    platform::testing::LogCapture logs;
    {
        auto service = make();
        service->setBrightness(0.5F);
        service->restoreColorSyncSettings();
        EXPECT_EQ(control.restoreCount(), 1);
        EXPECT_FALSE(dimmingRecorded());
        EXPECT_EQ(logs.count("Curvas gamma y perfiles ColorSync restaurados", "Display"), 1U);

        // Dims again after the explicit restore, so that the destructor at the end of the block
        // has something to undo.
        service->setBrightness(0.5F);
    }
    EXPECT_EQ(control.restoreCount(), 2) << "going away restores what is still dimmed";

    // A run that died while dimmed leaves only the record behind.
    defaults->set(DisplayBrightnessService::kDimmingInForceKey, true);
    // The constructor finds the record, resets the curves and clears the record. No dimming by
    // this new service is needed, since the curves were changed by an earlier run.
    auto next = make();
    EXPECT_EQ(control.resetCount(), 1);
    EXPECT_FALSE(dimmingRecorded());
}

} // namespace
