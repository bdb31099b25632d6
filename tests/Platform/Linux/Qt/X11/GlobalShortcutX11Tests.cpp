// The global shortcut against a real X server: the Xvfb of this test
// program, with presses played through the XTest extension.
#include "Core/SystemServices/GlobalShortcutService.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/Qt/XcbHotKeyRegistry.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"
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
class XClient final {
public:
    XClient() : connection_(xcb_connect(tavrin::testing::XvfbServer::display().c_str(), nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        symbols_ = xcb_key_symbols_alloc(connection_);
    }
    ~XClient() {
        xcb_key_symbols_free(symbols_);
        xcb_disconnect(connection_);
    }

    xcb_keycode_t keycode(std::uint32_t keysym) {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, keysym);
        const xcb_keycode_t code = codes != nullptr ? codes[0] : 0;
        std::free(codes);
        return code;
    }
    // Presses the keys in order and releases them in reverse.
    void chord(const std::vector<std::uint32_t>& keysyms) {
        for (const auto sym : keysyms) {
            xcb_test_fake_input(connection_, XCB_KEY_PRESS, keycode(sym), XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                                0);
        }
        for (auto it = keysyms.rbegin(); it != keysyms.rend(); ++it) {
            xcb_test_fake_input(connection_, XCB_KEY_RELEASE, keycode(*it), XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                                0);
        }
        sync();
    }
    bool grab(std::uint32_t keysym, std::uint16_t modifiers) {
        auto cookie = xcb_grab_key_checked(connection_, 1, root_, modifiers, keycode(keysym),
                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
        std::free(error);
        return error == nullptr;
    }
    void ungrab(std::uint32_t keysym, std::uint16_t modifiers) {
        xcb_ungrab_key(connection_, keycode(keysym), root_, modifiers);
        sync();
    }
    // While the server is held, only this client's requests are served.
    void holdServer() {
        xcb_grab_server(connection_);
        sync();
    }
    void releaseServer() {
        xcb_ungrab_server(connection_);
        sync();
    }
    // Writes the last key's symbols back as they are: every client hears
    // that the keymap changed, and nothing else does.
    void announceKeymapChange() {
        const xcb_keycode_t last = xcb_get_setup(connection_)->max_keycode;
        auto* reply = xcb_get_keyboard_mapping_reply(connection_,
                                                     xcb_get_keyboard_mapping(connection_, last, 1), nullptr);
        ASSERT_NE(reply, nullptr);
        xcb_change_keyboard_mapping(connection_, 1, last, reply->keysyms_per_keycode,
                                    xcb_get_keyboard_mapping_keysyms(reply));
        std::free(reply);
        sync();
    }

private:
    void sync() {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_key_symbols_t* symbols_ = nullptr;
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
