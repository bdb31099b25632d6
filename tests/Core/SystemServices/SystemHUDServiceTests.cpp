/*
 * Runs SystemHUDService with fake speakers, a stub overlay and a hand-driven loop, following a
 * volume, mute or brightness change from its source to the published event, the HUD flag and the
 * notch state. Outside changes are made on the fake device and reach the service when the loop
 * runs; the service's own setters publish at once. Advancing the loop also fires the timers that
 * hide the HUD and the slider, so the tests can check how long each stays up.
 */
#include "Core/SystemServices/HUDTestDoubles.h"
#include "Core/SystemServices/SystemAudioDevice.h"
#include "Core/SystemServices/SystemHUDService.h"
#include "Platform/ReadOnlyAudioDevice.h"
#include "Platform/Testing/FakeAudioDevice.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

namespace {

using platform::VolumeElement;
using platform::testing::FakeAudioDevice;
using Output = FakeAudioDevice::Output;

using tavrin::testing::StubBrightness;
using tavrin::testing::StubOverlay;
using tavrin::testing::StubSettings;

class SystemHUDServiceTest : public ::testing::Test {
protected:
    // The service reads the device as a test run of the program does, through
    // the read-only device, unless what it writes is what a test checks.
    void start(Output output = Output{false, 0.6F, std::nullopt, std::nullopt}, bool writes = false) {
        // The device must exist before the service is built, because the service takes its first
        // reading during construction.
        speakers = fake.addDevice(output);
        startWithoutDevice(writes);
    }
    void startWithoutDevice(bool writes = false) {
        // The same route goes to both the audio wrapper and the service, so neither can bypass the
        // read-only device. The cast gives the two branches of the conditional a common base type.
        platform::AudioDevice& device = writes ? static_cast<platform::AudioDevice&>(fake) : readOnly;
        audio = std::make_unique<SystemAudioDevice>(device);
        service =
            std::make_unique<SystemHUDService>(*audio, device, brightness, overlay, settings, loop, clock);
    }
    void setHUDEnabled(bool on) {
        auto record = settings.settings();
        record.enableSystemHUD = on;
        settings.updateSettings(record);
    }
    // Dereferences an optional, so it is valid only once an event has been published. After
    // startWithoutDevice() there is none to begin with.
    const SystemHUDEvent& event() const { return *service->activeHUDEvent().get(); }

    platform::testing::FakeClock clock;
    // The loop is given the clock, so these tests advance the loop alone.
    platform::testing::ManualRunLoop loop{&clock};
    FakeAudioDevice fake{loop};
    platform::ReadOnlyAudioDevice readOnly{fake};
    StubOverlay overlay;
    StubSettings settings;
    StubBrightness brightness;
    FakeAudioDevice::DeviceId speakers = 0;
    std::unique_ptr<SystemAudioDevice> audio;
    // Declared last and so destroyed first, while the devices, stubs and loop it refers to still
    // exist.
    std::unique_ptr<SystemHUDService> service;
};

TEST_F(SystemHUDServiceTest, FirstReadingPublishesButNeverShowsTheHUD) {
    start(Output{false, std::nullopt, 0.2F, 0.4F});

    EXPECT_FLOAT_EQ(service->currentVolume().get(), 0.3F) << "channels only: their mean";
    ASSERT_TRUE(service->activeHUDEvent().get().has_value());
    EXPECT_EQ(event().type, HUDType::volume);
    EXPECT_FALSE(service->isHUDVisible().get());
    EXPECT_EQ(overlay.showCount, 0);
    // Waits three seconds to rule out a HUD that is merely late.
    loop.advance(3);
    EXPECT_EQ(overlay.state().get(), ZodizState::closed);
}

TEST_F(SystemHUDServiceTest, NoDeviceMeansNothingIsReadOrPublished) {
    startWithoutDevice();

    EXPECT_FALSE(service->activeHUDEvent().get().has_value());
    // With no device there is no reading to replace the starting value.
    EXPECT_FLOAT_EQ(service->currentVolume().get(), SystemHUDService::kStartVolume);
    EXPECT_EQ(service->currentRegisteredDeviceID(), 0U);
}

TEST_F(SystemHUDServiceTest, OutsideChangesShowTheHUDUntilShortlyAfterTheLastOne) {
    start();
    // Every change restarts the hiding delay. With changes at 0, 1 and 2 s the HUD is still up at
    // 3.39 s and gone at 3.41 s, so it ends about 1.4 s after the last change, not after the
    // first.
    for (float v : {0.5F, 0.4F, 0.3F}) {
        fake.changeVolume(speakers, VolumeElement::main, v);
        loop.advance(1.0);
        EXPECT_TRUE(service->isHUDVisible().get());
        EXPECT_EQ(overlay.state().get(), ZodizState::hud);
    }
    EXPECT_FLOAT_EQ(event().value, 0.3F);
    EXPECT_FLOAT_EQ(service->currentVolume().get(), 0.3F);

    loop.advance(0.39);
    EXPECT_TRUE(service->isHUDVisible().get());
    loop.advance(0.02);
    EXPECT_FALSE(service->isHUDVisible().get());
    EXPECT_EQ(overlay.state().get(), ZodizState::closed);
}

TEST_F(SystemHUDServiceTest, DismissLeavesTheNotchToANoticeThatHoldsIt) {
    start();
    fake.changeVolume(speakers, VolumeElement::main, 0.2F);
    loop.runPending();
    // The notice arrives while the HUD is up. When the HUD's time ends its own flag clears, but
    // the overlay must not be closed, as that would take the notice away too.
    overlay.noticeShowing = true;

    loop.advance(SystemHUDService::kHUDDuration);

    EXPECT_FALSE(service->isHUDVisible().get());
    EXPECT_EQ(overlay.state().get(), ZodizState::hud);
}

TEST_F(SystemHUDServiceTest, ExpandedNotchStaysExpandedAndRevealsTheSliderBriefly) {
    start();
    // An expanded notch already has the user's attention, so the change sets the HUD flag without
    // calling the overlay's show or shrinking it to the HUD state.
    overlay.state().set(ZodizState::expanded);

    fake.changeVolume(speakers, VolumeElement::main, 0.2F);
    loop.runPending();
    EXPECT_TRUE(service->isHUDVisible().get());
    EXPECT_EQ(overlay.state().get(), ZodizState::expanded);
    EXPECT_EQ(overlay.showCount, 0);

    // A volume set through the service also reveals the slider. After 1.5 s both flags are
    // cleared, yet the notch stays expanded because the HUD did not open it.
    service->setSystemVolume(0.7F);
    EXPECT_TRUE(service->isTemporarilyShowingVolumeSlider().get());
    loop.advance(1.5);
    EXPECT_FALSE(service->isTemporarilyShowingVolumeSlider().get());
    EXPECT_FALSE(service->isHUDVisible().get());
    EXPECT_EQ(overlay.state().get(), ZodizState::expanded);
}

TEST_F(SystemHUDServiceTest, MuteFromOutsideReportsZeroAndUnmuteTheDeviceVolume) {
    start();
    // Only the mute switch changes; the device level stays at 0.6. The event reports 0 while
    // muted, and unmuting brings back 0.6 without any volume change.
    fake.changeMute(speakers, true);
    loop.runPending();
    EXPECT_FLOAT_EQ(event().value, 0.0F);
    EXPECT_TRUE(event().isMuted);

    fake.changeMute(speakers, false);
    loop.runPending();
    EXPECT_FLOAT_EQ(event().value, 0.6F);
    EXPECT_FALSE(event().isMuted);
}

TEST_F(SystemHUDServiceTest, ToggleMuteRemembersTheLastAudibleVolume) {
    start();
    // The device is read-only here, so the toggling works from what the service remembers: 0.6 to
    // 0, then back to 0.6.
    service->toggleMute();
    EXPECT_FLOAT_EQ(service->currentVolume().get(), 0.0F);
    EXPECT_TRUE(event().isMuted);
    service->toggleMute();
    EXPECT_FLOAT_EQ(service->currentVolume().get(), 0.6F);

    // Started silent: nothing audible was ever heard, so a middle level.
    FakeAudioDevice silentServer(loop);
    silentServer.addDevice(Output{false, 0.0F, std::nullopt, std::nullopt});
    platform::ReadOnlyAudioDevice silentReads(silentServer);
    SystemAudioDevice silentAudio(silentReads);
    SystemHUDService silent(silentAudio, silentReads, brightness, overlay, settings, loop, clock);
    // The first toggle of a service that started at 0 turns sound on. With no earlier level to
    // return to, it picks 0.5.
    silent.toggleMute();
    EXPECT_FLOAT_EQ(silent.currentVolume().get(), 0.5F);
}

TEST_F(SystemHUDServiceTest, SetVolumeClampsAndMutesAtZero) {
    // Writes are let through because this test inspects the device itself. 1.3 is clamped to 1.0
    // and -0.2 to 0.0, and reaching zero also sets the mute switch.
    start(Output{false, 0.6F, 0.6F, 0.6F}, /*writes=*/true);

    service->setSystemVolume(1.3F);
    EXPECT_FLOAT_EQ(service->currentVolume().get(), 1.0F);
    EXPECT_EQ(fake.output(speakers).main, 1.0F);
    EXPECT_EQ(fake.output(speakers).mute, false);

    service->setSystemVolume(-0.2F);
    EXPECT_FLOAT_EQ(service->currentVolume().get(), 0.0F);
    EXPECT_EQ(fake.output(speakers).mute, true);
    EXPECT_EQ(fake.output(speakers).channel2, 0.0F);

    // The device then reports the same change, which keeps the HUD up.
    loop.advance(1.0);
    EXPECT_TRUE(service->isHUDVisible().get());
    EXPECT_TRUE(event().isMuted);
}

TEST_F(SystemHUDServiceTest, ThroughTheReadOnlyDeviceSettingVolumeWritesNothing) {
    start();
    service->setSystemVolume(0.2F);
    service->toggleMute();
    // Lets any deferred work run first, so that a late write would be counted as well.
    loop.runPending();
    EXPECT_TRUE(fake.writes().empty());
    EXPECT_FLOAT_EQ(fake.output(speakers).main.value(), 0.6F);
}

TEST_F(SystemHUDServiceTest, HUDSwitchedOffStillFollowsButShowsNothing) {
    start();
    setHUDEnabled(false);
    // The event left by the first reading. With the HUD off an outside change updates the volume
    // but not this event, whereas the service's own setters below still replace it.
    const auto launchEvent = event();

    fake.changeVolume(speakers, VolumeElement::main, 0.2F);
    loop.runPending();
    EXPECT_FLOAT_EQ(service->currentVolume().get(), 0.2F);
    EXPECT_EQ(event(), launchEvent);

    overlay.state().set(ZodizState::expanded);
    service->setSystemVolume(0.4F);
    EXPECT_FLOAT_EQ(event().value, 0.4F);
    service->setSystemBrightness(0.3F);
    EXPECT_EQ(event().type, HUDType::brightness);

    EXPECT_FALSE(service->isHUDVisible().get());
    EXPECT_FALSE(service->isTemporarilyShowingVolumeSlider().get());
    EXPECT_EQ(overlay.showCount, 0);
    // Nothing was shown, so no hiding timer may be left waiting either.
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

TEST_F(SystemHUDServiceTest, NewDefaultDeviceMovesTheListenerAndReportsItsVolume) {
    start();
    const auto headphones = fake.addDevice(Output{false, 0.25F, std::nullopt, std::nullopt});

    // Adding the headphones changes nothing by itself; making them the default does. The counts of
    // 0 and 1 show that the listener moved rather than being added twice, since a leftover one
    // would let the speakers' 0.9 replace 0.25.
    fake.setDefaultOutputDevice(headphones);
    loop.runPending();

    EXPECT_EQ(service->currentRegisteredDeviceID(), headphones);
    EXPECT_EQ(fake.observerCount(speakers), 0U);
    EXPECT_EQ(fake.observerCount(headphones), 1U);
    EXPECT_FLOAT_EQ(event().value, 0.25F);
    EXPECT_TRUE(service->isHUDVisible().get());

    fake.changeVolume(speakers, VolumeElement::main, 0.9F);
    loop.runPending();
    EXPECT_FLOAT_EQ(service->currentVolume().get(), 0.25F) << "the old device is no longer followed";
}

TEST_F(SystemHUDServiceTest, BrightnessShowsTheHUDOnlyWhenADisplayTookIt) {
    start();
    service->setSystemBrightness(1.4F);
    EXPECT_EQ(event().type, HUDType::brightness);
    EXPECT_FLOAT_EQ(event().value, 1.0F);
    EXPECT_FLOAT_EQ(service->currentBrightness().get(), 1.0F);
    EXPECT_TRUE(service->isHUDVisible().get());

    // Lets the first HUD run out, so that the checks below concern only the refused call.
    loop.advance(2);
    brightness.accepts = false;
    // The display refuses, so 0.2 is neither published nor shown: value and event stay at the
    // clamped 1.0, and the show count stays at 1.
    service->setSystemBrightness(0.2F);
    EXPECT_FLOAT_EQ(event().value, 1.0F);
    EXPECT_FLOAT_EQ(service->currentBrightness().get(), 1.0F);
    EXPECT_FALSE(service->isHUDVisible().get());
    EXPECT_EQ(overlay.showCount, 1);
}

TEST_F(SystemHUDServiceTest, PendingWorkDiesWithTheService) {
    start();
    // Leaves two kinds of work open, a device notification not yet delivered and a slider timer.
    // The service goes before either runs, and advancing past both must neither reach it nor leave
    // a timer behind.
    fake.changeVolume(speakers, VolumeElement::main, 0.2F);
    service->revealTemporaryVolumeSlider(1.0);
    service.reset();
    loop.advance(5);
    EXPECT_EQ(loop.pendingTimerCount(), 0U);
}

} // namespace
