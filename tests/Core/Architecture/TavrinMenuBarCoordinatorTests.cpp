// The status menu, its commands, and when the hub and onboarding windows
// open, move, are reused and close.
#include "Core/Architecture/TavrinMenuBarCoordinator.h"

#include "Core/Architecture/ZodizOverlayViewModelProtocol.h"
#include "Core/Architecture/ZodizPanelCoordinatorProtocol.h"
#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Core/Modules/TavrinCore.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Platform/Testing/FakeAppWindows.h"
#include "Platform/Testing/FakePointerMonitor.h"
#include "Platform/Testing/FakeScreens.h"
#include "Platform/Testing/FakeStatusItem.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/Models/LegalAcceptance.h"
#include "Support/FakePermissionManager.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"
#include "Support/StubZodizOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>

using M = TavrinModuleID;
using Section = TavrinWindowState::Section;
using platform::ActivationPolicy;
using platform::KeyEquivalent;
using platform::MenuItem;
using platform::MenuKeyModifier;
using platform::Point;
using platform::Rect;
using platform::testing::WindowJournal;
using tavrin::testing::layoutWithActive;
using tavrin::testing::RecordingModule;

namespace {

// The notch view model as far as the menu and onboarding drive it.
class RecordingOverlay final : public tavrin::testing::StubZodizOverlay {
public:
    // The journal is borrowed from the window fake and must outlive this object.
    explicit RecordingOverlay(WindowJournal& journal) : journal_(journal) {}
    std::vector<ZodizPage> visiblePages() const override { return {}; }
    void expand() override { journal_.push_back("notch.expand"); }
    void toggleState() override { journal_.push_back("notch.toggleState"); }

private:
    WindowJournal& journal_;
};

// Writes panel and notch calls into the same journal as the window fake, so that one list shows
// the order between hiding the notch, creating a window and expanding again. Position updates and
// toggles on the panel itself leave no entry.
class RecordingPanel final : public ZodizPanelCoordinatorProtocol {
public:
    explicit RecordingPanel(WindowJournal& journal) : journal_(journal), overlay_(journal) {}
    std::shared_ptr<ZodizPanelSurface> panel() const override { return nullptr; }
    ZodizOverlayViewModelProtocol* viewModel() const override { return &overlay_; }
    void showPanel() override { journal_.push_back("panel.show"); }
    void hidePanel() override { journal_.push_back("panel.hide"); }
    void updatePosition() override {}
    void toggleZodiz() override {}

private:
    WindowJournal& journal_;
    // Mutable because the const viewModel() has to hand out a non-const pointer to it.
    mutable RecordingOverlay overlay_;
};

// Two displays side by side; the right one smaller, both with a panel strip.
const Rect kLeftScreen{0, 0, 1920, 1080};
// Here y grows upwards, so a visible area that starts at 0 and is 1055 high leaves out 25 points
// at the top of the 1080 point screen. The right screen loses the same 25 points, 800 to 775.
const Rect kLeftVisible{0, 0, 1920, 1055};
const Rect kRightScreen{1920, 0, 1280, 800};
const Rect kRightVisible{1920, 0, 1280, 775};

platform::ScreenDescription screen(const Rect& frame) {
    platform::ScreenDescription description;
    description.frame = frame;
    return description;
}

// One line per row, so a whole menu compares as a table.
std::vector<std::string> describe(const std::vector<MenuItem>& items) {
    // The parts of a line come in a fixed order: title, image, disabled, checked, key. The quit
    // row, for instance, becomes its title, then " [power]", then " key=q/" and the modifier bits
    // as a number. Tooltips and commands are left out, so a test that cares about them must look
    // at the item itself.
    std::vector<std::string> lines;
    for (const auto& item : items) {
        if (item.isSeparator) {
            lines.emplace_back("---");
            continue;
        }
        std::string line = item.title;
        switch (item.image.kind) {
        case platform::MenuImage::Kind::symbol:
            line += " [" + item.image.symbolName + "]";
            break;
        case platform::MenuImage::Kind::brandLogo:
            // The size is cut to a whole number so that the text reads "[logo 16]" without
            // decimals.
            line += " [logo " + std::to_string(static_cast<int>(item.image.size)) + "]";
            break;
        case platform::MenuImage::Kind::none:
            break;
        }
        if (!item.enabled) {
            line += " disabled";
        }
        if (item.checked) {
            line += " checked";
        }
        if (item.keyEquivalent) {
            line += " key=" + item.keyEquivalent->key + "/" + std::to_string(item.keyEquivalent->modifiers);
        }
        lines.push_back(line);
    }
    return lines;
}

// Must produce exactly the text that describe() appends for a shortcut, as expected rows are built
// with it.
std::string keyText(std::uint8_t modifiers, const std::string& key) {
    return " key=" + key + "/" + std::to_string(modifiers);
}

// Wires a coordinator to fakes that share one journal. Member order matters: windows_ comes before
// panel_, which borrows its journal, settings_ before localization_, and modules_ before
// registry_, which comes before core_. The coordinator is declared last and so is destroyed first,
// while the objects it refers to still exist.
class MenuBarCoordinatorTest : public ::testing::Test {
protected:
    MenuBarCoordinatorTest()
        : registry_(std::make_shared<InMemoryModuleLayoutStore>(layoutWithActive(
                        {M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus})),
                    [] { return layoutWithActive({}); }),
          core_(registry_), panel_(windows_.journal),
          localization_(settings_, std::make_shared<platform::testing::FakeSystemLocale>(
                                       std::vector<std::string>{"es-ES"}, platform::Locale("es_ES"))) {
        // Every module id gets a recording module, including those the starting layout leaves
        // inactive, so tests can switch any of them on later.
        for (const auto id : TavrinModuleIDs::allCases) {
            registry_.registerModule(std::make_shared<RecordingModule>(id, modules_));
        }
        for (const auto kind : {TavrinAction::Kind::toggleCaffeine, TavrinAction::Kind::lockMac,
                                TavrinAction::Kind::startFocus}) {
            core_.actions().registerHandler(
                kind, TavrinParticipant::core(),
                [this](const TavrinAction& action) { performed_.emplace_back(rawValue(action.kind())); });
        }
        screens_.setScreens({screen(kLeftScreen), screen(kRightScreen)});
        // Maps a screen's full frame to its visible part. The placement tests expect windows to be
        // centred in the visible part, not in the full frame.
        windows_.visibleFrames = {{kLeftScreen, kLeftVisible}, {kRightScreen, kRightVisible}};
        windows_.centerArea = kLeftVisible;
        // Starts the pointer on the left screen, so a window already there is not moved unless a
        // test moves the pointer.
        pointer_.moveTo({400, 500});
        // Section changes go into the window journal too, which lets a test check that the section
        // is set before the hub is created or brought forward.
        sectionWatch_ = windowState_.section().subscribeChanges([this](Section section) {
            windows_.journal.push_back("section." + std::string(TavrinWindowState::rawValue(section)));
        });
    }

    // Builds the coordinator on first use and returns the same one until coordinator_ is reset.
    // Construction already installs the status item and its first menu, so anything that must be
    // in place by then, such as tray availability or a shortcut preset, has to be set before the
    // first call.
    TavrinMenuBarCoordinator& coordinator() {
        if (!coordinator_) {
            coordinator_ = std::make_unique<TavrinMenuBarCoordinator>(TavrinMenuBarCoordinator::Dependencies{
                .registry = registry_,
                .core = core_,
                .settings = settings_,
                .permissions = permissions_,
                .localization = localization_,
                .panel = panel_,
                .hubSection = windowState_.section(),
                .defaults = defaults(),
                .appVersion = [] { return std::string("1.4.2"); },
                .status = [this] { return status_; },
                .statusItem = statusItem_,
                .windows = windows_,
                .screens = screens_,
                .pointer = pointer_,
                .runLoop = runLoop_,
                .quit = [this] { ++quits_; },
                .hasProblemReportSender = [this] { return hasReportSender_; },
                .showProblemReportForm = [this] { windows_.journal.push_back("problemReport.formShown"); }});
        }
        return *coordinator_;
    }

    std::shared_ptr<platform::UserDefaults> defaults() { return env_.environment().userDefaults(); }

    // Consent takes both parts: the completed flag and an acceptance of the current terms. Either
    // one alone still leads to onboarding at launch.
    void giveConsent() {
        defaults()->set(ModuleRegistry::kOnboardingCompletedKey, true);
        LegalAcceptance::record(*defaults(), 800000000.0);
    }

    // The journal from now on.
    void clearJournal() { windows_.journal.clear(); }

    tavrin::testing::TestEnvironment env_;
    tavrin::testing::InMemorySettings settings_;
    tavrin::testing::Journal modules_;
    ModuleRegistry registry_;
    TavrinCore core_;
    std::vector<std::string> performed_;
    tavrin::testing::FakePermissionManager permissions_;
    platform::testing::FakeAppWindows windows_;
    RecordingPanel panel_;
    LocalizationManager localization_;
    TavrinWindowState windowState_;
    platform::testing::FakeStatusItem statusItem_;
    platform::testing::FakeScreens screens_;
    platform::testing::FakePointerMonitor pointer_;
    platform::testing::ManualRunLoop runLoop_;
    platform::testing::LogCapture logs_;
    platform::Subscription sectionWatch_;
    // Read through a callback each time the coordinator asks, so a test can change it after
    // construction and see the change at the next menu opening.
    MenuBarStatus status_;
    bool hasReportSender_ = false;
    int quits_ = 0;
    // Created lazily by coordinator(). Tests reset it to get a fresh coordinator over the same
    // defaults, or to see what happens once it is gone.
    std::unique_ptr<TavrinMenuBarCoordinator> coordinator_;
};

} // namespace

// ------------------------------------------------------------------ the menu

TEST_F(MenuBarCoordinatorTest, TheStatusItemGoesUpWithTheLogoAndItsFirstMenu) {
    // Called only for what construction does; no menu has been opened yet.
    coordinator();
    EXPECT_EQ(statusItem_.installCount, 1);
    EXPECT_EQ(statusItem_.installedLogoSize, 18);
    EXPECT_EQ(statusItem_.installedDescription, "Tavrin");
    EXPECT_EQ(statusItem_.menusSet, 1);
    EXPECT_FALSE(statusItem_.items().empty());
    EXPECT_EQ(logs_.countContaining("No hay bandeja del sistema"), 0u);
}

TEST_F(MenuBarCoordinatorTest, WithoutATrayHostTheProgramRunsOnAndSaysSoOnce) {
    // Has to come before the first coordinator() call, because the missing tray is reported during
    // construction.
    statusItem_.setAvailable(false);
    coordinator();
    EXPECT_EQ(logs_.countContaining("No hay bandeja del sistema"), 1u);
    // The hub stays reachable without the menu.
    coordinator().openHub();
    EXPECT_NE(coordinator().mainWindow(), nullptr);
}

TEST_F(MenuBarCoordinatorTest, TheMenuHoldsTheRowsOfTheActiveModulesInOrder) {
    // Default settings, under which the notch shortcut is on and set to alt and space; the toggle
    // row below relies on that.
    TavrinSettings settings;
    const std::string header = "Tavrin \u00B7 v2.0 [logo 16] disabled";
    const auto ctrl = static_cast<std::uint8_t>(MenuKeyModifier::control);
    const auto alt = static_cast<std::uint8_t>(MenuKeyModifier::alt);
    // The rows after the quick commands are split in two, because the toggle and cleaner rows
    // appear between them when their modules are active.
    const std::vector<std::string> tail{
        "---",
        loc("menu.openHub") + " [square.grid.2x2]",
    };
    const std::vector<std::string> end{
        loc("menu.settings") + " [gearshape]" + keyText(ctrl, ","),
        loc("menu.onboarding") + " [hand.wave]",
    };
    const std::string quit = loc("menu.quit") + " [power]" + keyText(ctrl, "q");

    {
        SCOPED_TRACE("no module lines: header, one separator, keep-awake");
        // Tray and clipboard stay active from the fixture's layout and still add no row. The
        // status passed below does hold a monitor line, so its absence from the menu comes from
        // the inactive module and not from missing data.
        registry_.setActive(M::monitor, false);
        registry_.setActive(M::focus, false);
        registry_.setActive(M::zodiz, false);
        registry_.setActive(M::cleaner, false);
        // Called without a coordinator: the rows depend only on the registry, status, settings,
        // version and report flag passed in.
        const auto menu = TavrinMenuBarCoordinator::populate(
            nullptr, registry_, MenuBarStatus{"CPU", std::nullopt, false}, settings, "2.0", false);
        // With neither a monitor nor a focus row, the separator that would follow them is dropped
        // as well; otherwise two separators would stand next to each other.
        std::vector<std::string> expected{header, "---", loc("widgets.caffeine.title") + " [cup.and.saucer]",
                                          loc("widgets.lock.title") + " [lock]"};
        expected.insert(expected.end(), tail.begin(), tail.end());
        expected.insert(expected.end(), end.begin(), end.end());
        expected.insert(expected.end(), {"---", quit});
        EXPECT_EQ(describe(menu), expected);
    }
    {
        SCOPED_TRACE("everything on, focus idle, keep-awake on, reports configured");
        for (const auto id : TavrinModuleIDs::allCases) {
            registry_.setActive(id, true);
        }
        const auto menu = TavrinMenuBarCoordinator::populate(
            nullptr, registry_, MenuBarStatus{"CPU 12 % · RAM 40 %", std::nullopt, true}, settings, "2.0",
            true);
        // The monitor line is present but disabled, as it only informs. Since no focus line is
        // given, the focus module offers its start row instead.
        std::vector<std::string> expected{header,
                                          "---",
                                          "CPU 12 % · RAM 40 % [gauge.with.dots.needle.50percent] disabled",
                                          loc("hub.tile.focus.start") + " [play.fill]",
                                          "---",
                                          loc("widgets.caffeine.title") + " [cup.and.saucer] checked",
                                          loc("widgets.lock.title") + " [lock]"};
        expected.insert(expected.end(), tail.begin(), tail.end());
        expected.push_back(loc("menu.toggle") + " [rectangle.topthird.inset.filled]" + keyText(alt, "space"));
        expected.push_back(loc("menu.cleaner") + " [sparkles]");
        expected.insert(expected.end(), end.begin(), end.end());
        // Appears because the last argument of populate() is true; it comes after onboarding and
        // before the final separator.
        expected.push_back(loc("menu.reportProblem") + " [exclamationmark.bubble]");
        expected.insert(expected.end(), {"---", quit});
        EXPECT_EQ(describe(menu), expected);
        const auto caffeine = std::find_if(menu.begin(), menu.end(), [](const MenuItem& i) {
            return i.title == loc("widgets.caffeine.title");
        });
        ASSERT_NE(caffeine, menu.end());
        // Checked on the item itself, since describe() leaves tooltips out.
        EXPECT_EQ(caffeine->tooltip, loc("widgets.caffeine.help"));
    }
    {
        SCOPED_TRACE("a running focus session shows its line; a monitor without a line shows none");
        const auto menu = TavrinMenuBarCoordinator::populate(
            nullptr, registry_, MenuBarStatus{std::nullopt, "Enfoque · 12:00", false}, settings, "2.0",
            false);
        const auto lines = describe(menu);
        // Stops the test here if the menu is too short, as the indexes below would otherwise run
        // past its end.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[1], "---");
        // The session line takes the place of the start row. The modules are still all active from
        // the block above, so the missing monitor row comes from the empty optional alone.
        EXPECT_EQ(lines[2], "Enfoque · 12:00 [timer]");
        EXPECT_EQ(lines[3], "---");
    }
}

TEST_F(MenuBarCoordinatorTest, TheNotchToggleShowsTheShortcutTheServiceRegisters) {
    struct Case {
        bool enabled;
        const char* preset;
        std::optional<KeyEquivalent> expected;
    };
    // Presets are matched exactly, including case: "OPT_SPACE" yields no shortcut, and neither
    // does "custom". A disabled shortcut yields none whatever the preset. "opt" becomes alt and
    // "cmd" becomes super, so "cmd_shift_n" turns into n with super and shift.
    const std::vector<Case> cases{
        {true, "opt_space", KeyEquivalent{"space", static_cast<std::uint8_t>(MenuKeyModifier::alt)}},
        {true, "cmd_shift_n", KeyEquivalent{"n", MenuKeyModifier::super | MenuKeyModifier::shift}},
        {true, "opt_n", KeyEquivalent{"n", static_cast<std::uint8_t>(MenuKeyModifier::alt)}},
        {true, "ctrl_opt_space", KeyEquivalent{"space", MenuKeyModifier::control | MenuKeyModifier::alt}},
        {true, "custom", std::nullopt},
        {true, "OPT_SPACE", std::nullopt},
        {false, "opt_space", std::nullopt},
        {false, "cmd_shift_n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + (c.enabled ? " on" : " off"));
        EXPECT_EQ(TavrinMenuBarCoordinator::toggleKeyEquivalent(c.enabled, c.preset), c.expected);
    }
    // And the menu carries it from the settings record.
    settings_.edit([](TavrinSettings& s) { s.globalShortcutPreset = "cmd_shift_n"; });
    coordinator();
    statusItem_.openMenu();
    const MenuItem* toggle = statusItem_.item(loc("menu.toggle"));
    ASSERT_NE(toggle, nullptr);
    // The extra parentheses keep the commas of the braced value from splitting the macro's
    // arguments.
    EXPECT_EQ(toggle->keyEquivalent, (KeyEquivalent{"n", MenuKeyModifier::super | MenuKeyModifier::shift}));
}

TEST_F(MenuBarCoordinatorTest, OpeningTheMenuRefillsItFromTheMomentOfOpening) {
    coordinator();
    // Rows of the menu set during construction, before any opening.
    EXPECT_NE(statusItem_.item(loc("menu.cleaner")), nullptr);
    EXPECT_FALSE(statusItem_.item(loc("widgets.caffeine.title"))->checked);

    registry_.setActive(M::cleaner, false);
    registry_.setActive(M::zodiz, false);
    // Changing the status or the registry here does not need a notification; the opening below
    // reads both again.
    status_.caffeineOn = true;
    status_.focusLine = "Enfoque · 24:00";
    statusItem_.openMenu();

    // Opening fills the existing menu again and does not set a new one, hence one refill while the
    // number of menus set stays at one.
    EXPECT_EQ(statusItem_.refills, 1);
    EXPECT_EQ(statusItem_.menusSet, 1);
    EXPECT_EQ(statusItem_.item(loc("menu.cleaner")), nullptr);
    EXPECT_EQ(statusItem_.item(loc("menu.toggle")), nullptr);
    // Focus is still active, but its start row has given way to the running session's line.
    EXPECT_EQ(statusItem_.item(loc("hub.tile.focus.start")), nullptr);
    EXPECT_NE(statusItem_.item("Enfoque · 24:00"), nullptr);
    EXPECT_TRUE(statusItem_.item(loc("widgets.caffeine.title"))->checked);
    // No endpoint, no problem-report entry.
    EXPECT_EQ(statusItem_.item(loc("menu.reportProblem")), nullptr);

    // A click on the item opens the menu the same way.
    coordinator().statusItemClicked();
    // The click is passed on to the status item, whose menu then opens and refills a second time.
    EXPECT_EQ(statusItem_.clicks, 1);
    EXPECT_EQ(statusItem_.refills, 2);
}

TEST_F(MenuBarCoordinatorTest, TheQuickCommandsGoThroughTheCore) {
    hasReportSender_ = true;
    coordinator();
    statusItem_.openMenu();

    // The rows are chosen in a different order from the one in which the handlers were registered,
    // so the recorded list follows the clicks.
    EXPECT_TRUE(statusItem_.choose(loc("widgets.caffeine.title")));
    EXPECT_TRUE(statusItem_.choose(loc("hub.tile.focus.start")));
    EXPECT_TRUE(statusItem_.choose(loc("widgets.lock.title")));
    EXPECT_EQ(performed_, (std::vector<std::string>{"toggleCaffeine", "startFocus", "lockMac"}));
    EXPECT_EQ(permissions_.accessibilityPrompts, 0);

    // Without accessibility access nothing is locked; the user is asked instead.
    permissions_.isAccessibilityGranted().set(false);
    // The menu was not reopened after access was withdrawn, so the permission must be checked when
    // the command runs and not when the rows are built.
    EXPECT_TRUE(statusItem_.choose(loc("widgets.lock.title")));
    // Still the three actions from before: the lock action never reached its handler.
    EXPECT_EQ(performed_.size(), 3u);
    EXPECT_EQ(permissions_.accessibilityPrompts, 1);

    clearJournal();
    EXPECT_TRUE(statusItem_.choose(loc("menu.toggle")));
    // The toggle acts on the notch view model obtained from the panel coordinator; neither the
    // panel nor a window is touched.
    EXPECT_EQ(windows_.journal, (WindowJournal{"notch.toggleState"}));

    EXPECT_TRUE(statusItem_.choose(loc("menu.quit")));
    EXPECT_EQ(quits_, 1);
    // The shortcut the quit row shows works in the windows too, by the same way out.
    EXPECT_TRUE(windows_.triggerQuitCommand());
    // The count goes from one to two, so the window command and the menu row end in the same quit
    // callback.
    EXPECT_EQ(quits_, 2);

    // The header and the monitor line do nothing.
    EXPECT_FALSE(statusItem_.items().front().command);
}

TEST_F(MenuBarCoordinatorTest, TheWindowCommandsOpenTheHubAtTheirSection) {
    // Without a report sender the menu has no problem-report row to choose.
    hasReportSender_ = true;
    // Must be set before the menu is filled, because this text is the title under which the focus
    // row is chosen below.
    status_.focusLine = "Enfoque · 10:00";
    coordinator();
    statusItem_.openMenu();
    struct Case {
        std::string title;
        Section section;
    };
    // The five rows are chosen one after another from a single opened menu. The first creates the
    // hub, and the others only switch its section, which is why one creation is expected at the
    // end.
    for (const auto& c :
         {Case{loc("menu.openHub"), Section::home}, Case{loc("menu.settings"), Section::general},
          Case{"Enfoque · 10:00", Section::focus}, Case{loc("menu.cleaner"), Section::cleaner},
          Case{loc("menu.reportProblem"), Section::about}}) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(statusItem_.choose(c.title));
        EXPECT_EQ(windowState_.section().get(), c.section);
    }
    EXPECT_EQ(windows_.hubCreations, 1);

    // The problem-report form is marked shown before the hub opens on it.
    clearJournal();
    ASSERT_TRUE(statusItem_.choose(loc("menu.reportProblem")));
    ASSERT_GE(windows_.journal.size(), 2u);
    EXPECT_EQ(windows_.journal[0], "problemReport.formShown");
    // The loop already left the section at about, so this entry also shows that setting an
    // unchanged section is announced again.
    EXPECT_EQ(windows_.journal[1], "section.about");

    ASSERT_TRUE(statusItem_.choose(loc("menu.onboarding")));
    EXPECT_NE(coordinator().onboardingWindow(), nullptr);
    // Opened from the menu, onboarding starts at its first step.
    EXPECT_EQ(windows_.onboardingContent.initialStep, 0);
}

TEST_F(MenuBarCoordinatorTest, ALanguageChangeRebuildsTheMenuAndRenamesTheHub) {
    coordinator().openHub();
    // A marker title, so that the test can tell a rename from a title that was right all along.
    windows_.hub->setTitle("stale");
    ASSERT_EQ(statusItem_.menusSet, 1);

    // The same language again is no change.
    localization_.setLanguage("es", false);
    // The fake system locale is Spanish, so "es" is already in effect and neither the menu nor the
    // title may be touched.
    EXPECT_EQ(statusItem_.menusSet, 1);
    EXPECT_EQ(windows_.hub->title(), "stale");

    localization_.setLanguage("en", false);
    EXPECT_EQ(statusItem_.menusSet, 2);
    EXPECT_EQ(windows_.hub->title(), loc("mainWindow.title"));
}

// --------------------------------------------------------------- the hub

TEST_F(MenuBarCoordinatorTest, OpeningTheHubSetsTheSectionFirstAndActivatesOnTheNextTurn) {
    // Constructed before the journal is cleared, so that only the opening itself is recorded.
    coordinator();
    clearJournal();
    coordinator().openMainWindow(Section::general);

    // The section comes first, so the content built afterwards already starts on the requested
    // one. The activation policy turns regular before the window is ordered front. Activation and
    // key status are missing here because they wait for the next run loop turn.
    EXPECT_EQ(windows_.journal,
              (WindowJournal{"section.general", "hub.create", "hub.center", "hub.setContent",
                             "policy.regular", "hub.orderFrontRegardless"}));
    EXPECT_EQ(windows_.hub->title(), loc("mainWindow.title"));
    EXPECT_TRUE(coordinator().mainContentLoaded());
    EXPECT_EQ(logs_.count("Ventana principal desplegada (general)", "UI"), 1u);

    clearJournal();
    // Runs the queued turn, which activates the program before making the hub key.
    runLoop_.runPending();
    EXPECT_EQ(windows_.journal, (WindowJournal{"activate", "hub.makeKeyAndOrderFront"}));

    // Again: the same window and content, another section, forward again.
    clearJournal();
    coordinator().openMainWindow(Section::home);
    runLoop_.runPending();
    // Creation, centring and content building are absent the second time; only the section, the
    // policy and the fronting steps are repeated.
    EXPECT_EQ(windows_.journal, (WindowJournal{"section.home", "policy.regular", "hub.orderFrontRegardless",
                                               "activate", "hub.makeKeyAndOrderFront"}));
    EXPECT_EQ(windows_.hubCreations, 1);
    EXPECT_EQ(windows_.hub->contentBuilds, 1);
}

TEST_F(MenuBarCoordinatorTest, TheHubFollowsThePointerToItsScreenAndComesBackFromTheDock) {
    coordinator().openHub();
    runLoop_.runPending();

    // The pointer on the window's own screen leaves it where the user put it.
    windows_.hub->place({100, 100, 1080, 680});
    // The window's centre is at (640, 440) and the pointer at (400, 500), both on the left screen,
    // so the frame must stay as placed.
    coordinator().openHub();
    EXPECT_EQ(windows_.hub->frame(), (Rect{100, 100, 1080, 680}));

    // On the other screen it is centred in that screen's visible area, shrunk to fit.
    pointer_.moveTo({2500, 400});
    // 1440 by 940 is larger than the right screen's visible 1280 by 775 in both directions, so the
    // result fills that area exactly.
    windows_.hub->place({0, 0, 1440, 940});
    coordinator().openHub();
    EXPECT_EQ(windows_.hub->frame(), (Rect{1920, 0, 1280, 775}));

    // A minimized window is restored, and stays out of the placement until then.
    windows_.hub->minimize();
    clearJournal();
    coordinator().openHub();
    // The window is restored before it is fronted. Activation is not in the list because the run
    // loop has not turned since the call.
    EXPECT_EQ(windows_.journal, (WindowJournal{"section.home", "hub.deminiaturize", "policy.regular",
                                               "hub.orderFrontRegardless"}));
    EXPECT_TRUE(windows_.hub->isVisible());
}

// Checks the placement as a plain function of window, pointer and screens. An empty result means
// that the window should stay where it is.
TEST(MenuBarPlacement, TheWindowIsCentredOnThePointerScreenInWholePoints) {
    using Area = TavrinMenuBarCoordinator::ScreenArea;
    const std::vector<Area> twoScreens{{kLeftScreen, kLeftVisible}, {kRightScreen, kRightVisible}};
    // A screen left of the primary one, with a visible area of odd width.
    const std::vector<Area> leftOfPrimary{{kLeftScreen, kLeftVisible},
                                          {{-1281, 0, 1281, 800}, {-1281, 0, 1281, 801}}};
    struct Case {
        const char* name;
        Rect window;
        std::optional<Point> pointer;
        std::vector<Area> screens;
        std::optional<Rect> expected;
    };
    // A window counts as being on the screen that holds its centre. Moving to the right screen
    // gives x = 1920 + (1280 - 1080) / 2 = 2020 and y = (775 - 680) / 2 = 47.5, rounded to 48. On
    // the left, (1920 - 1080) / 2 = 420 and (1055 - 680) / 2 = 187.5, rounded to 188. A pointer at
    // y 1080 is on the left screen and one at y 0 is not, so the vertical range excludes its lower
    // bound and includes its upper one.
    const std::vector<Case> cases{
        {"already on the pointer's screen", {420, 188, 1080, 680}, Point{10, 10}, twoScreens, std::nullopt},
        {"to the smaller screen, size kept, half rounded up",
         {420, 188, 1080, 680},
         Point{2000, 10},
         twoScreens,
         Rect{2020, 48, 1080, 680}},
        {"too large for the smaller screen: shrunk",
         {0, 0, 1440, 940},
         Point{2000, 10},
         twoScreens,
         Rect{1920, 0, 1280, 775}},
        {"centre on no screen: brought to the pointer's",
         {-5000, -5000, 1080, 680},
         Point{10, 10},
         twoScreens,
         Rect{420, 188, 1080, 680}},
        {"negative halves round away from zero",
         {420, 188, 1080, 680},
         Point{-10, 10},
         leftOfPrimary,
         Rect{-1181, 61, 1080, 680}},
        {"the top edge belongs to the screen",
         {2020, 48, 1080, 680},
         Point{10, 1080},
         twoScreens,
         Rect{420, 188, 1080, 680}},
        {"the bottom edge does not", {2020, 48, 1080, 680}, Point{10, 0}, twoScreens, std::nullopt},
        {"pointer on no screen", {2020, 48, 1080, 680}, Point{-100, -100}, twoScreens, std::nullopt},
        {"pointer unknown", {2020, 48, 1080, 680}, std::nullopt, twoScreens, std::nullopt},
        {"no screens", {0, 0, 1080, 680}, Point{10, 10}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TavrinMenuBarCoordinator::frameOnPointerScreen(c.window, c.pointer, c.screens), c.expected);
    }
}

TEST_F(MenuBarCoordinatorTest, ClosingTheHubReleasesItsContentAndReturnsToAccessory) {
    coordinator().openMainWindow(Section::monitor);
    // Lets the queued activation run now, so that it cannot show up in the journal after the
    // close.
    runLoop_.runPending();
    clearJournal();

    windows_.hub->close();
    // The content is released once the window closes, and only then does the policy return to
    // accessory.
    EXPECT_EQ(windows_.journal, (WindowJournal{"hub.close", "hub.removeContent", "policy.accessory"}));
    EXPECT_FALSE(coordinator().mainContentLoaded());
    EXPECT_EQ(windows_.policy, ActivationPolicy::accessory);
    EXPECT_EQ(logs_.count("Ventana de Tavrin cerrada; política de activación restaurada a .accessory", "UI"),
              1u);
    // The window object outlives its closing; only the content is gone. The next opening depends
    // on this to avoid a second creation.
    EXPECT_NE(coordinator().mainWindow(), nullptr);

    // Another window's closing is not the hub's.
    coordinator().openOnboarding(0);
    clearJournal();
    // The handler must compare the window it is given with the hub. Otherwise closing onboarding
    // would drop the hub's content or change the policy.
    coordinator().windowWillClose(*windows_.onboarding);
    EXPECT_TRUE(windows_.journal.empty());

    // The next opening reuses the window with fresh content.
    coordinator().openHub();
    EXPECT_EQ(windows_.hubCreations, 1);
    // The count of two comes from the first opening and this one: same window, content built anew.
    EXPECT_EQ(windows_.hub->contentBuilds, 2);
    EXPECT_EQ(windows_.policy, ActivationPolicy::regular);
}

TEST_F(MenuBarCoordinatorTest, TheSettingsCommandInsideTheHubOpensTheGeneralSection) {
    coordinator().openHub();
    // The command is triggered on the hub window itself, and it switches the section without
    // creating a second window.
    ASSERT_TRUE(windows_.hub->triggerSettingsCommand());
    EXPECT_EQ(windowState_.section().get(), Section::general);
    EXPECT_EQ(windows_.hubCreations, 1);
}

TEST_F(MenuBarCoordinatorTest, BringingForwardPrefersOnboardingThenTheHub) {
    coordinator();
    // With no window open the call reports false and must not activate the program either.
    EXPECT_FALSE(coordinator().bringOpenWindowForward());
    EXPECT_EQ(windows_.activations, 0);

    coordinator().openHub();
    runLoop_.runPending();
    coordinator().openOnboarding(0);
    clearJournal();
    EXPECT_TRUE(coordinator().bringOpenWindowForward());
    // The hub is open as well, but only onboarding is brought forward.
    EXPECT_EQ(windows_.journal, (WindowJournal{"activate", "onboarding.makeKeyAndOrderFront"}));

    // With onboarding gone, a minimized hub is restored and fronted.
    windows_.onboardingContent.onClose();
    // A minimized hub still counts as open, unlike a closed one.
    windows_.hub->minimize();
    clearJournal();
    EXPECT_TRUE(coordinator().bringOpenWindowForward());
    // Activation happens within the call itself here, without waiting for a run loop turn as
    // opening the hub does.
    EXPECT_EQ(windows_.journal, (WindowJournal{"hub.deminiaturize", "activate", "hub.makeKeyAndOrderFront"}));

    // A closed hub is not open: the caller opens a window itself.
    windows_.hub->close();
    // The hub object still exists after closing, so the answer has to depend on whether it is open
    // and not on whether it was ever created.
    EXPECT_FALSE(coordinator().bringOpenWindowForward());
}

// -------------------------------------------------------------- onboarding

TEST_F(MenuBarCoordinatorTest, OnboardingOpensAtLaunchExactlyWhenConsentIsMissing) {
    // Only the combination of a completed onboarding and the current terms version keeps the
    // window from opening; the other three rows each lack at least one of the two.
    struct Case {
        const char* name;
        bool completed;
        std::optional<std::string> terms;
        bool opens;
    };
    for (const auto& c :
         {Case{"first launch", false, std::nullopt, true},
          Case{"completed, older terms", true, std::string("2020-01-01"), true},
          Case{"terms without onboarding", false, std::string(LegalAcceptance::currentTermsVersion), true},
          Case{"completed, current terms", true, std::string(LegalAcceptance::currentTermsVersion), false}}) {
        SCOPED_TRACE(c.name);
        // The defaults carry over from one case to the next, so both keys are written or removed
        // every time. Without the removal, a version stored by an earlier case could decide a
        // later one.
        defaults()->set(ModuleRegistry::kOnboardingCompletedKey, c.completed);
        if (c.terms) {
            defaults()->set(LegalAcceptance::kVersionKey, *c.terms);
        } else {
            defaults()->remove(LegalAcceptance::kVersionKey);
        }
        // A new coordinator starts with no onboarding window, so the check below is not answered
        // by one left over from the previous case.
        coordinator_.reset();
        windows_.onboardingCreations = 0;
        clearJournal();
        coordinator().checkFirstLaunchOnboarding();
        EXPECT_EQ(coordinator().onboardingWindow() != nullptr, c.opens);
        EXPECT_EQ(windows_.onboardingCreations, c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(windows_.onboardingContent.initialStep, 0);
            // The notch is hidden before the onboarding window is created.
            EXPECT_EQ(windows_.journal.front(), "panel.hide");
        }
    }
}

TEST_F(MenuBarCoordinatorTest, OpeningOnboardingHidesTheNotchAndReusesTheWindow) {
    coordinator();
    clearJournal();
    coordinator().openOnboarding(2);
    // Unlike the hub, onboarding becomes key and activates within the call, without a run loop
    // turn, and the activation policy is left alone.
    EXPECT_EQ(windows_.journal,
              (WindowJournal{"panel.hide", "onboarding.create", "onboarding.setContent",
                             "onboarding.setFrame", "onboarding.center", "onboarding.orderFrontRegardless",
                             "onboarding.makeKeyAndOrderFront", "activate"}));
    EXPECT_EQ(windows_.onboardingContent.initialStep, 2);
    EXPECT_EQ(logs_.count("Ventana de onboarding desplegada", "UI"), 1u);
    EXPECT_EQ(windows_.policy, ActivationPolicy::accessory);

    // Open again, from the other screen: the same window, moved there; the step is ignored.
    pointer_.moveTo({2500, 400});
    coordinator().openOnboarding(0);
    EXPECT_EQ(windows_.onboardingCreations, 1);
    EXPECT_EQ(windows_.onboardingContent.initialStep, 2);
    EXPECT_EQ(windows_.onboarding->contentBuilds, 1);
    // Centred in the right screen's visible area: x = 1920 + (1280 - 660) / 2 = 2230, and y = (775
    // - 580) / 2 = 97.5, rounded to 98.
    EXPECT_EQ(windows_.onboarding->frame(), (Rect{2230, 98, 660, 580}));
}

TEST_F(MenuBarCoordinatorTest, FinishingOnboardingShowsAndOpensTheNotch) {
    coordinator().checkFirstLaunchOnboarding();
    // Fresh defaults hold no consent, so the launch check opens the window that the rest of the
    // test needs.
    ASSERT_NE(coordinator().onboardingWindow(), nullptr);
    // What the onboarding view does before it calls back.
    LegalAcceptance::record(*defaults(), 800000000.0);
    clearJournal();

    windows_.onboardingContent.onComplete();
    // The window goes first, then the panel is shown, and only then does the notch expand.
    EXPECT_EQ(windows_.journal, (WindowJournal{"onboarding.close", "panel.show", "notch.expand"}));
    EXPECT_EQ(coordinator().onboardingWindow(), nullptr);
    // The test recorded only the acceptance of the terms, so the completed flag must have been
    // written by the completion callback.
    EXPECT_TRUE(defaults()->boolForKey(ModuleRegistry::kOnboardingCompletedKey));
    EXPECT_FALSE(windows_.onboarding->isVisible());

    // A late second call finds no window left to close.
    clearJournal();
    windows_.onboardingContent.onClose();
    // Consent is complete by now, so the late close still shows the panel, but it does not expand
    // the notch.
    EXPECT_EQ(windows_.journal, (WindowJournal{"panel.show"}));
}

TEST_F(MenuBarCoordinatorTest, ClosingOnboardingBringsTheNotchBackOnlyForAReturningUser) {
    {
        SCOPED_TRACE("new user");
        coordinator().openOnboarding(0);
        clearJournal();
        windows_.onboardingContent.onClose();
        // Without consent the notch stays hidden, so closing leaves no panel entry.
        EXPECT_EQ(windows_.journal, (WindowJournal{"onboarding.close"}));
        EXPECT_EQ(coordinator().onboardingWindow(), nullptr);
    }
    {
        SCOPED_TRACE("returning user, reopened from the menu");
        giveConsent();
        coordinator().openOnboardingWindow();
        // Closing drops the onboarding window for good, so reopening creates a second one, whereas
        // the hub is kept and reused.
        EXPECT_EQ(windows_.onboardingCreations, 2);
        clearJournal();
        windows_.onboardingContent.onClose();
        EXPECT_EQ(windows_.journal, (WindowJournal{"onboarding.close", "panel.show"}));
    }
}

TEST_F(MenuBarCoordinatorTest, ResettingOnboardingForgetsConsentAndHoldsTheModules) {
    giveConsent();
    coordinator();
    // Makes sure that modules were running beforehand; otherwise finding none after the reset
    // would prove nothing.
    ASSERT_FALSE(registry_.running().empty());
    clearJournal();

    coordinator().resetOnboardingAndData();
    EXPECT_FALSE(defaults()->contains(ModuleRegistry::kOnboardingCompletedKey));
    EXPECT_FALSE(defaults()->contains(LegalAcceptance::kVersionKey));
    EXPECT_FALSE(defaults()->contains(LegalAcceptance::kDateKey));
    // Holding is what keeps the modules stopped: they are still part of the layout, but none may
    // run until consent is given again.
    EXPECT_TRUE(registry_.isHolding());
    EXPECT_TRUE(registry_.running().empty());
    EXPECT_FALSE(coordinator().hasConsent());
    // The reset leads straight into onboarding at its first step, as on a first launch.
    ASSERT_NE(coordinator().onboardingWindow(), nullptr);
    EXPECT_EQ(windows_.onboardingContent.initialStep, 0);
    EXPECT_EQ(windows_.journal.front(), "panel.hide");
    EXPECT_EQ(logs_.count("Onboarding reiniciado en modo primera instalación", "UI"), 1u);
}

TEST_F(MenuBarCoordinatorTest, NothingCallsBackIntoAGoneCoordinator) {
    coordinator().openHub();
    coordinator().openOnboarding(0);
    // Copied before the coordinator goes, so that the callback can still be called however the
    // fake treats its stored content.
    auto onComplete = windows_.onboardingContent.onComplete;
    coordinator_.reset();
    // Opening the hub queued an activation that has not run yet. It now runs after its owner is
    // gone and must do nothing.
    runLoop_.runPending();
    onComplete();
    windows_.hub->close();
    // False means that no quit handler is left installed on the windows.
    EXPECT_FALSE(windows_.triggerQuitCommand());
    EXPECT_EQ(quits_, 0);
    statusItem_.openMenu();
    // The fake status item outlives the coordinator, and opening its menu must neither ask the old
    // owner for rows nor show stale ones.
    EXPECT_TRUE(statusItem_.items().empty());
    // The late completion callback must not record onboarding as finished on behalf of a
    // coordinator that no longer exists.
    EXPECT_FALSE(defaults()->contains(ModuleRegistry::kOnboardingCompletedKey));
}
