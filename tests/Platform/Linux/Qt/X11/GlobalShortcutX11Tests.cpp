// The global shortcut against a real X server: the Xvfb of this test
// program, with presses played through the XTest extension.
#include "Core/SystemServices/GlobalShortcutService.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/Qt/XcbHotKeyRegistry.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"
#include "XTestClient.h"
#include "XvfbServer.h"

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace {

constexpr std::uint32_t kAltL = 0xffe9;
constexpr std::uint32_t kSuperL = 0xffeb;
constexpr std::uint32_t kShiftL = 0xffe1;
constexpr std::uint32_t kNumLock = 0xff7f;

// Another client of the same X server: plays key presses and holds grabs.
class XClient final : public tavrin::testing::XTestClient {
public:
    void ungrab(std::uint32_t keysym, std::uint16_t modifiers) {
        xcb_ungrab_key(connection(), keycode(keysym), root(), modifiers);
        sync();
    }
    // While the server is held, only this client's requests are served.
    void holdServer() {
        xcb_grab_server(connection());
        sync();
    }
    void releaseServer() {
        xcb_ungrab_server(connection());
        sync();
    }
    // Writes the last key's symbols back as they are: every client hears
    // that the keymap changed, and nothing else does.
    void announceKeymapChange() {
        const xcb_keycode_t last = xcb_get_setup(connection())->max_keycode;
        auto* reply = xcb_get_keyboard_mapping_reply(
            connection(), xcb_get_keyboard_mapping(connection(), last, 1), nullptr);
        ASSERT_NE(reply, nullptr);
        xcb_change_keyboard_mapping(connection(), 1, last, reply->keysyms_per_keycode,
                                    xcb_get_keyboard_mapping_keysyms(reply));
        std::free(reply);
        sync();
    }
    // The symbols of one key, and putting others there, as a layout switch does.
    std::vector<xcb_keysym_t> symbolsOf(xcb_keycode_t code) {
        auto* reply = xcb_get_keyboard_mapping_reply(
            connection(), xcb_get_keyboard_mapping(connection(), code, 1), nullptr);
        std::vector<xcb_keysym_t> syms;
        if (reply != nullptr) {
            const auto* data = xcb_get_keyboard_mapping_keysyms(reply);
            syms.assign(data, data + reply->keysyms_per_keycode);
        }
        std::free(reply);
        return syms;
    }
    void setSymbols(xcb_keycode_t code, const std::vector<xcb_keysym_t>& syms) {
        xcb_change_keyboard_mapping(connection(), 1, code, static_cast<std::uint8_t>(syms.size()),
                                    syms.data());
        sync();
    }
    // Presses and releases keys by their keycodes, whatever they now mean.
    void chordByKeycode(const std::vector<xcb_keycode_t>& codes) {
        for (const auto code : codes) {
            xcb_test_fake_input(connection(), XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        }
        for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
            xcb_test_fake_input(connection(), XCB_KEY_RELEASE, *it, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        }
        sync();
    }
};

class GlobalShortcutX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        tavrin::testing::qtTestApp();
        loop_ = std::make_unique<platform::QtRunLoop>();
        registry_ = std::make_unique<platform::XcbHotKeyRegistry>();
    }

    std::unique_ptr<GlobalShortcutService> makeService() {
        auto service = std::make_unique<GlobalShortcutService>(*registry_, settings_, *loop_);
        service->setOnShortcutTriggered([this] { ++presses_; });
        return service;
    }

    void save(std::uint32_t keyCode, std::uint32_t modifiers) {
        auto s = settings_.settings();
        s.globalShortcutKeyCode = keyCode;
        s.globalShortcutModifiers = modifiers;
        settings_.updateSettings(s);
        QCoreApplication::processEvents();
    }

    bool pressed(int count = 1) {
        return tavrin::testing::processEventsUntil([&] { return presses_ >= count; }, 5000);
    }

    tavrin::testing::TestEnvironment env_;
    platform::testing::FakeClock clock_;
    SettingsManager settings_{env_.environment(), clock_};
    std::unique_ptr<platform::QtRunLoop> loop_;
    std::unique_ptr<platform::XcbHotKeyRegistry> registry_;
    int presses_ = 0;
};

TEST_F(GlobalShortcutX11Test, APressOfTheConfiguredShortcutReachesTheService) {
    auto service = makeService();
    ASSERT_TRUE(service->isRegistered().get());
    XClient keyboard;

    // Space alone, or with another modifier, is not the shortcut; the server
    // delivers in order, so a wrong press would be counted before the right one.
    keyboard.chord({' '});
    keyboard.chord({kShiftL, ' '});
    keyboard.chord({kAltL, ' '});
    EXPECT_TRUE(pressed());
    EXPECT_EQ(presses_, 1);
}

TEST_F(GlobalShortcutX11Test, NumLockOnDoesNotHideThePress) {
    auto service = makeService();
    XClient keyboard;
    keyboard.chord({kNumLock}); // locks NumLock on

    keyboard.chord({kAltL, ' '});
    EXPECT_TRUE(pressed());
    keyboard.chord({kNumLock});
}

TEST_F(GlobalShortcutX11Test, AChangedShortcutReleasesTheOldKeys) {
    auto service = makeService();
    save(45, 0x300); // command-shift-N: Super+Shift+n here
    ASSERT_TRUE(service->isRegistered().get());
    XClient other;
    EXPECT_TRUE(other.grab(' ', 0x0008)) << "Alt+Space is free again for other programs";

    other.chord({kSuperL, kShiftL, 'n'});
    EXPECT_TRUE(pressed());
}

TEST_F(GlobalShortcutX11Test, APressWhileTheKeysAreGrabbedAgainAfterAKeymapChangeIsHeard) {
    auto service = makeService();
    ASSERT_TRUE(service->isRegistered().get());
    // Another client holds the server, changes the keymap and presses the
    // shortcut: the service hears of the change and asks to grab the keys
    // again; the server answers only once released, after the press.
    std::thread other([] {
        XClient keyboard;
        keyboard.holdServer();
        keyboard.announceKeymapChange();
        // Time for the service to hear of it and wait on the server.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        keyboard.chord({kAltL, ' '});
        keyboard.releaseServer();
    });
    EXPECT_TRUE(pressed());
    other.join();
}

TEST_F(GlobalShortcutX11Test, ALayoutSwitchLeavesTheShortcutOnTheSameKey) {
    auto service = makeService();
    save(45, 0x800); // Alt+N
    ASSERT_TRUE(service->isRegistered().get());
    XClient other;
    const xcb_keycode_t alt = other.keycode(kAltL);
    const xcb_keycode_t nPlace = other.keycode('n');
    const xcb_keycode_t bPlace = other.keycode('b');
    ASSERT_EQ(nPlace, 49 + 8) << "the kernel's KEY_N, as the server numbers it";
    const auto nSymbols = other.symbolsOf(nPlace);
    const auto bSymbols = other.symbolsOf(bPlace);
    // A layout that swaps the two: N now prints on the key beside it.
    other.setSymbols(nPlace, bSymbols);
    other.setSymbols(bPlace, nSymbols);

    // The key the user recorded, though it now prints B; grabbed by symbol,
    // the shortcut would have moved to the key beside it.
    other.chordByKeycode({alt, nPlace});
    EXPECT_TRUE(pressed());

    other.setSymbols(nPlace, nSymbols);
    other.setSymbols(bPlace, bSymbols);
}

TEST_F(GlobalShortcutX11Test, ACombinationAnotherClientHoldsIsNotRegisteredUntilFreed) {
    XClient other;
    ASSERT_TRUE(other.grab(' ', 0x0008));
    auto service = makeService();
    EXPECT_FALSE(service->isRegistered().get());

    other.ungrab(' ', 0x0008);
    save(49, 0x800); // any save tries again
    EXPECT_TRUE(service->isRegistered().get());
    other.chord({kAltL, ' '});
    EXPECT_TRUE(pressed());
}

TEST(GlobalShortcutWithoutX11, NoDisplayServerMeansNotRegistered) {
    tavrin::testing::TestEnvironment env;
    platform::testing::FakeClock clock;
    SettingsManager settings(env.environment(), clock);
    platform::testing::ManualRunLoop loop;
    platform::XcbHotKeyRegistry registry(":4242.0"); // a display nobody serves

    GlobalShortcutService service(registry, settings, loop);
    EXPECT_FALSE(service.isRegistered().get());
}

} // namespace
