/*
 * Runs PulseAudioDevice against a real sound server that belongs to the test. Changes made with
 * pactl have to come back through the device, and in one test on through SystemHUDService to the
 * overlay, while writes made through the device are read back with pactl. News from the server
 * arrives as events, so the tests spin the event loop until the expected state shows before they
 * go on. The last test has no server at all and checks the log and the refusals.
 */
#include "Core/SystemServices/HUDTestDoubles.h"
#include "Core/SystemServices/SystemAudioDevice.h"
#include "Core/SystemServices/SystemHUDService.h"
#include "Platform/Linux/PulseAudioDevice.h"
#include "Platform/Linux/Qt/PrivateSoundServer.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/ReadOnlyAudioDevice.h"
#include "Platform/Testing/LogCapture.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

using platform::PulseAudioDevice;
using platform::VolumeElement;
using tavrin::testing::processEventsUntil;
using tavrin::testing::ScopedEnv;

const platform::Logger kLog("com.tavrin.zodiz", "Media");

// On a private sound server, with pactl standing in for another program.
class PulseAudioDeviceTest : public ::testing::Test {
protected:
    // The tools are checked first, so a machine without them skips the test instead of failing in
    // start(). The application must exist before start(), which spins the event loop while it
    // waits for the socket.
    void SetUp() override {
        if (!tavrin::testing::toolInstalled("pulseaudio") || !tavrin::testing::toolInstalled("pactl")) {
            GTEST_SKIP() << "pulseaudio and pactl are not installed";
        }
        tavrin::testing::qtTestApp();
        server.start();
    }

    // Blocks until pactl has exited, and a non-zero exit status fails the test. The device may
    // still hold the old value on return, so callers wait for the new one with processEventsUntil.
    void pactl(const std::string& arguments) {
        const std::string command =
            "PULSE_SERVER=unix:" + server.socket() + " pactl " + arguments + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Members are destroyed in reverse order, so the server outlives the loop, and a device local
    // to a test body is gone before either of them.
    tavrin::testing::PrivateSoundServer server;
    platform::QtRunLoop loop;
};

TEST_F(PulseAudioDeviceTest, VolumeChangedByAnotherProgramBecomesAHUDEvent) {
    PulseAudioDevice device(loop, kLog);
    ASSERT_TRUE(processEventsUntil([&] { return device.isAvailable(); }));
    pactl("set-sink-volume @DEFAULT_SINK@ 50%");
    pactl("set-sink-mute @DEFAULT_SINK@ 0");
    // The 50% must have reached the device before the HUD service is built, or the service could
    // take an older level as its launch reading and treat the 50% as a change.
    ASSERT_TRUE(processEventsUntil([&] {
        auto v = device.volume(device.defaultOutputDevice(), VolumeElement::main);
        return v && std::abs(*v - 0.5F) < 0.01F;
    }));

    platform::ReadOnlyAudioDevice readOnly(device);
    SystemAudioDevice audio(readOnly);
    tavrin::testing::StubOverlay overlay;
    tavrin::testing::StubSettings settings;
    tavrin::testing::StubBrightness brightness;
    platform::SystemClock clock;
    SystemHUDService hud(audio, readOnly, brightness, overlay, settings, loop, clock);
    ASSERT_TRUE(hud.activeHUDEvent().get().has_value()) << "the launch reading";
    // The first reading fills the event but must not show the HUD; only the later change to 30%
    // does.
    EXPECT_FALSE(hud.isHUDVisible().get());

    pactl("set-sink-volume @DEFAULT_SINK@ 30%");

    ASSERT_TRUE(processEventsUntil([&] { return hud.isHUDVisible().get(); }));
    EXPECT_NEAR(hud.activeHUDEvent().get()->value, 0.3F, 0.01F);
    EXPECT_EQ(overlay.state().get(), ZodizState::hud);

    pactl("set-sink-mute @DEFAULT_SINK@ 1");
    ASSERT_TRUE(processEventsUntil([&] { return hud.activeHUDEvent().get()->isMuted; }));
    // Mute wins over the level: the sink is still set to 30%, but the volume shown is 0.
    EXPECT_FLOAT_EQ(hud.currentVolume().get(), 0.0F);
}

TEST_F(PulseAudioDeviceTest, WritesReachTheServerAndKeepTheBalance) {
    PulseAudioDevice device(loop, kLog);
    ASSERT_TRUE(processEventsUntil([&] { return device.isAvailable(); }));
    pactl("set-sink-volume @DEFAULT_SINK@ 80% 40%");
    const auto id = device.defaultOutputDevice();
    // The main volume is that of the louder channel, so 80% and 40% read as 0.8 and not as their
    // mean, 0.6.
    ASSERT_TRUE(processEventsUntil([&] {
        auto v = device.volume(id, VolumeElement::main);
        return v && std::abs(*v - 0.8F) < 0.01F;
    }));
    EXPECT_FALSE(device.hasVolume(id, VolumeElement::channel1));

    // Going from 0.8 to 0.4 halves both channels: 80% becomes 40% and 40% becomes 20%, which pactl
    // has to report below.
    ASSERT_TRUE(device.setVolume(id, VolumeElement::main, 0.4F));
    ASSERT_TRUE(device.setMute(id, true));
    ASSERT_TRUE(processEventsUntil([&] { return device.mute(id) == true; }));
    EXPECT_NEAR(device.volume(id, VolumeElement::main).value(), 0.4F, 0.01F);

    // Asks the server itself through a second client, so the check does not rest on what the
    // device remembers of its own write.
    const std::string command =
        "PULSE_SERVER=unix:" + server.socket() + " pactl get-sink-volume @DEFAULT_SINK@";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, p) != nullptr) {
            out += buffer;
        }
        pclose(p);
    }
    EXPECT_NE(out.find("40%"), std::string::npos) << out;
    EXPECT_NE(out.find("20%"), std::string::npos) << "the quieter channel keeps its share: " << out;
}

TEST_F(PulseAudioDeviceTest, ServerGoingAwayLeavesNoDeviceAndTellsObservers) {
    PulseAudioDevice device(loop, kLog);
    ASSERT_TRUE(processEventsUntil([&] { return device.isAvailable(); }));
    int told = 0;
    auto watch = device.observeDefaultOutputDevice([&] { ++told; });

    server.stop();

    ASSERT_TRUE(processEventsUntil([&] { return !device.isAvailable(); }));
    EXPECT_EQ(device.defaultOutputDevice(), 0U);
    // Losing the server is one change of the default device, from the sink to 0, and must be told
    // once.
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(device.setVolume(0, VolumeElement::main, 0.5F));
}

TEST(PulseAudioDeviceUnavailableTest, NoServerMeansNoDeviceAndOneLogLine) {
    tavrin::testing::qtTestApp();
    tavrin::testing::TempDir dir;
    // Nothing listens at this path. The variable has to be set before the device is created and
    // stay set while it lives.
    ScopedEnv env("PULSE_SERVER", "unix:" + (dir.path() / "nobody.sock").string());
    platform::testing::LogCapture logs;
    platform::QtRunLoop loop;

    PulseAudioDevice device(loop, kLog);
    ASSERT_TRUE(
        processEventsUntil([&] { return logs.countContaining("Servidor de sonido no disponible") > 0; }));
    // A condition that never holds makes this wait the full 200 ms, which gives a repeated log
    // line time to appear.
    processEventsUntil([] { return false; }, 200);

    // The shorter text also counts other messages that begin the same way, not just the one
    // awaited above.
    EXPECT_EQ(logs.countContaining("Servidor de sonido"), 1U);
    EXPECT_EQ(device.defaultOutputDevice(), 0U);
    EXPECT_FALSE(device.setMute(1, true));
    EXPECT_FALSE(device.observeDevice(1, [] {}).isActive());
}

} // namespace
