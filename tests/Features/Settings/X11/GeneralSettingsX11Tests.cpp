// The general page's shortcut card against a real X server: another client
// holds the default's keys, as window managers do with Alt+Space, and the
// user picks and records shortcuts with the pointer and the keyboard.
#include "Core/SystemServices/DisplayManager.h"
#include "Core/SystemServices/GlobalShortcutService.h"
#include "Features/Settings/Views/Sections/GeneralSettingsSection.h"
#include "Features/Settings/Views/Sections/ShortcutCard.h"
#include "Features/Settings/Views/Sections/ShortcutRecorderHelperView.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/Qt/X11/XTestClient.h"
#include "Platform/Linux/Qt/X11/XvfbServer.h"
#include "Platform/Linux/Qt/XcbHotKeyRegistry.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Testing/FakeScreens.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

constexpr std::uint32_t kAltL = 0xffe9;
constexpr std::uint32_t kControlL = 0xffe3;
constexpr std::uint32_t kShiftL = 0xffe1;
constexpr std::uint16_t kMod1 = 0x0008;

// Another client: the window manager's hold on a combination, and the user.
class XClient final : public tavrin::testing::XTestClient {
public:
    void clickOn(QWidget* widget) {
        const QPoint centre = widget->mapToGlobal(widget->rect().center());
        click(centre.x(), centre.y());
    }
};

class GeneralSettingsX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        tavrin::testing::qtTestApp();
        loop_ = std::make_unique<platform::QtRunLoop>();
        timing_ = ViewTiming::install(*loop_, clock_);
        registry_ = std::make_unique<platform::XcbHotKeyRegistry>();
        displayManager_ = std::make_unique<DisplayManager>(screens_, settings_, *loop_);
    }
    void TearDown() override {
        window_.reset();
        service_.reset();
        timing_ = Installation();
    }

    // The page in a window of its own, as the user sees it.
    GeneralSettingsSection& showPage() {
        service_ = std::make_unique<GlobalShortcutService>(*registry_, settings_, *loop_);
        service_->setOnShortcutTriggered([this] { ++presses_; });
        window_ = std::make_unique<QWidget>();
        ViewEnvironment::setTheme(window_.get(), TavrinTheme::dark());
        ViewEnvironment::setIsWindow(window_.get(), true);
        auto* page =
            new GeneralSettingsSection(settings_, *displayManager_, *service_, nullptr, window_.get());
        window_->setGeometry(40, 40, 520, page->sizeHint().height() + 40);
        page->setGeometry(0, 0, 520, page->sizeHint().height());
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *page;
    }

    bool until(const std::function<bool()>& done) { return tavrin::testing::processEventsUntil(done, 5000); }

    tavrin::testing::InMemorySettings settings_;
    platform::testing::FakeScreens screens_;
    platform::SystemClock clock_;
    std::unique_ptr<platform::QtRunLoop> loop_;
    Installation timing_;
    std::unique_ptr<platform::XcbHotKeyRegistry> registry_;
    std::unique_ptr<DisplayManager> displayManager_;
    std::unique_ptr<GlobalShortcutService> service_;
    std::unique_ptr<QWidget> window_;
    int presses_ = 0;
};

TEST_F(GeneralSettingsX11Test, AHeldDefaultShowsTheConflictAndAFreePresetClearsIt) {
    // Openbox holds Alt+Space for its window menu; on a bare server another
    // client stands in for it.
    XClient windowManager;
    if (tavrin::testing::XvfbServer::windowManager().empty()) {
        ASSERT_TRUE(windowManager.grab(' ', kMod1));
    } else {
        EXPECT_FALSE(windowManager.grab(' ', kMod1)) << "the window manager holds Alt+Space";
    }
    auto& page = showPage();
    ShortcutCard& card = *page.shortcutCard();
    // Refused at once, in the same turn: the server answered the grab.
    EXPECT_FALSE(service_->isRegistered().get());
    EXPECT_TRUE(card.conflictLine()->isVisible());

    XClient user;
    user.clickOn(card.presetControl()->segmentButton(2)); // Alt+N
    ASSERT_TRUE(until([&] { return settings_.settings().globalShortcutPreset == "opt_n"; }));
    ASSERT_TRUE(until([&] { return service_->isRegistered().get(); }));
    EXPECT_FALSE(card.conflictLine()->isVisible());

    user.chord({kAltL, 'n'});
    EXPECT_TRUE(until([&] { return presses_ == 1; }));
}

TEST_F(GeneralSettingsX11Test, ARecordedShortcutIsGrabbedAndAShiftedLetterIsNot) {
    settings_.edit([](TavrinSettings& s) {
        s.globalShortcutPreset = "opt_n"; // free under openbox too
        s.globalShortcutKeyCode = 45;
    });
    auto& page = showPage();
    ShortcutCard& card = *page.shortcutCard();
    ASSERT_TRUE(service_->isRegistered().get());

    XClient user;
    user.clickOn(card.recordButton());
    ASSERT_TRUE(until([&] { return card.isRecordingShortcut(); }));
    // Shift and a letter would take the capital away from every program.
    user.chord({kShiftL, 'a'});
    user.chord({kControlL, kAltL, 'k'});
    ASSERT_TRUE(until([&] { return !card.isRecordingShortcut(); }));
    EXPECT_EQ(settings_.settings().globalShortcutKeyCode, 40u);
    EXPECT_EQ(settings_.settings().globalShortcutModifiers, 0x1800u);
    EXPECT_EQ(settings_.settings().globalShortcutPreset, "custom");

    ASSERT_TRUE(until([&] { return service_->activeKeyCode().get() == 40u; }));
    EXPECT_TRUE(service_->isRegistered().get());
    EXPECT_FALSE(card.conflictLine()->isVisible());
    user.chord({kControlL, kAltL, 'k'});
    EXPECT_TRUE(until([&] { return presses_ == 1; }));
}

TEST_F(GeneralSettingsX11Test, WhileRecordingTheKeysOfOthersAreRecordedAndATakenOneShowsAsTaken) {
    settings_.edit([](TavrinSettings& s) {
        s.globalShortcutPreset = "opt_n";
        s.globalShortcutKeyCode = 45;
    });
    XClient windowManager;
    if (tavrin::testing::XvfbServer::windowManager().empty()) {
        ASSERT_TRUE(windowManager.grab(' ', kMod1));
    }
    auto& page = showPage();
    ShortcutCard& card = *page.shortcutCard();
    ASSERT_TRUE(service_->isRegistered().get());

    XClient user;
    user.clickOn(card.recordButton());
    ASSERT_TRUE(until([&] { return card.recorder()->holdsKeyboard(); }));
    // The shortcut in force is heard by the recorder, not as a press.
    user.chord({kAltL, 'n'});
    ASSERT_TRUE(until([&] { return !card.isRecordingShortcut(); }));
    EXPECT_EQ(settings_.settings().globalShortcutModifiers, 0x800u);
    EXPECT_FALSE(card.recorder()->holdsKeyboard());

    // Alt+Space reaches the recorder past the window manager's hold, and
    // the page then says it is taken.
    user.clickOn(card.recordButton());
    ASSERT_TRUE(until([&] { return card.recorder()->holdsKeyboard(); }));
    user.chord({kAltL, ' '});
    ASSERT_TRUE(until([&] { return settings_.settings().globalShortcutKeyCode == 49u; }));
    EXPECT_TRUE(until([&] { return card.conflictLine()->isVisible(); }));
    EXPECT_FALSE(service_->isRegistered().get());
    EXPECT_EQ(presses_, 0);
}

} // namespace
