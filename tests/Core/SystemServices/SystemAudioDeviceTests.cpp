/*
 * Runs SystemAudioDevice over a fake sound server to check which volume and mute controls it reads
 * and writes for a given device ID. Each fake output states which controls it has, and the fake
 * logs the writes that reach it. Tests therefore check both the values read back and the number of
 * writes, which shows when a call was dropped.
 */
#include "Core/SystemServices/SystemAudioDevice.h"
#include "Platform/ReadOnlyAudioDevice.h"
#include "Platform/Testing/FakeAudioDevice.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

namespace {

using platform::VolumeElement;
using platform::testing::FakeAudioDevice;
using Output = FakeAudioDevice::Output;

// One row of the reading test. Output lists mute, main and the two channels in that order, and
// nullopt means the device has no such control.
struct VolumeCase {
    const char* name;
    Output output;
    std::vector<float> expected;
};

class SystemAudioDeviceTest : public ::testing::Test {
protected:
    // Declared before the fake, which is built on it.
    platform::testing::ManualRunLoop loop;
    FakeAudioDevice fake{loop};
};

TEST_F(SystemAudioDeviceTest, ReadsWhateverVolumeControlsTheDeviceHasMainFirst) {
    // Missing controls are left out of the result rather than read as zero, so its length tells
    // how many there are. Values pass through unclamped, as the 1.2 shows.
    const std::vector<VolumeCase> cases{
        {"channels only", Output{true, std::nullopt, 0.2F, 0.4F}, {0.2F, 0.4F}},
        {"main only", Output{true, 0.7F, std::nullopt, std::nullopt}, {0.7F}},
        {"all three", Output{true, 0.5F, 0.1F, 1.2F}, {0.5F, 0.1F, 1.2F}},
        {"none", Output{true, std::nullopt, std::nullopt, std::nullopt}, {}},
    };
    for (const auto& c : cases) {
        FakeAudioDevice device(loop);
        const auto id = device.addDevice(c.output);
        SystemAudioDevice audio(device);
        EXPECT_EQ(audio.readChannelVolumes(id), c.expected) << c.name;
    }
}

TEST_F(SystemAudioDeviceTest, NoDefaultDeviceReadsNeutralAndWritesNothing) {
    fake.addDevice(Output{false, 0.5F, std::nullopt, std::nullopt});
    // ID 0 stands for "no default output". A real device has still been added, so a write that
    // strayed to it would show up in the log.
    fake.setDefaultOutputDevice(0);
    SystemAudioDevice audio(fake);

    const auto id = audio.defaultOutputDeviceID();
    EXPECT_EQ(id, 0U);
    EXPECT_TRUE(audio.readChannelVolumes(id).empty());
    EXPECT_FALSE(audio.readMuteState(id));
    audio.writeMuteState(true, id);
    audio.writeMasterAndChannelVolumes(0.3F, id);
    EXPECT_TRUE(fake.writes().empty());
}

TEST_F(SystemAudioDeviceTest, WritesTheSameValueToEveryVolumeControlAndMute) {
    const auto id = fake.addDevice(Output{false, 0.9F, 0.9F, 0.9F});
    SystemAudioDevice audio(fake);

    audio.writeMasterAndChannelVolumes(0.3F, id);
    audio.writeMuteState(true, id);

    EXPECT_EQ(audio.readChannelVolumes(id), (std::vector<float>{0.3F, 0.3F, 0.3F}));
    EXPECT_TRUE(audio.readMuteState(id));
    // Three volume controls and one mute make four writes.
    EXPECT_EQ(fake.writes().size(), 4U);
}

TEST_F(SystemAudioDeviceTest, DeviceWithoutMuteReadsUnmutedAndIgnoresMuteWrites) {
    const auto id = fake.addDevice(Output{std::nullopt, 0.5F, std::nullopt, std::nullopt});
    SystemAudioDevice audio(fake);

    // The device has no mute control, so the request is dropped before it reaches the server, and
    // the volume is not lowered in its place.
    audio.writeMuteState(true, id);

    EXPECT_FALSE(audio.readMuteState(id));
    EXPECT_TRUE(fake.writes().empty());
}

// What a test run of the program reads the sound server through.
TEST_F(SystemAudioDeviceTest, ThroughTheReadOnlyDeviceReadsStillWorkButNothingIsWritten) {
    const auto id = fake.addDevice(Output{true, 0.6F, std::nullopt, std::nullopt});
    platform::ReadOnlyAudioDevice readOnly(fake);
    SystemAudioDevice audio(readOnly);

    // Both writes ask for something other than the current state, so if either got through, the
    // reads below would change from muted and 0.6.
    audio.writeMuteState(false, id);
    audio.writeMasterAndChannelVolumes(0.1F, id);

    EXPECT_TRUE(fake.writes().empty());
    EXPECT_TRUE(audio.readMuteState(id));
    EXPECT_EQ(audio.readChannelVolumes(id), std::vector<float>{0.6F});
}

} // namespace
