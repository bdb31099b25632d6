// The status menu as Qt shows it, and the hub and onboarding windows, offscreen.
#include "App/OnboardingWindow.h"
#include "App/QtAppWindows.h"
#include "App/QtStatusItem.h"
#include "App/RebuildOnLanguageChange.h"
#include "App/Root/X11NativeWindows.h"
#include "App/TavrinPreferencesWindow.h"
#include "Core/Architecture/TavrinMenuBarCoordinator.h"
#include "Core/Architecture/ZodizPanelCoordinatorProtocol.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinCore.h"
#include "Features/MainWindow/TavrinWindowState.h"
#include "Platform/Testing/FakePointerMonitor.h"
#include "Platform/Testing/FakeScreens.h"
#include "Platform/Testing/FakeStatusItem.h"
#include "Platform/Testing/FakeSystemAppearance.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/Models/LegalAcceptance.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Support/FakePermissionManager.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using platform::KeyEquivalent;
using platform::MenuImage;
using platform::MenuItem;
using platform::MenuKeyModifier;

namespace {

// Fills in the title, a stock symbol and the command; the rest keeps MenuItem's defaults, so each
// test sets by hand just the fields it checks. Left out, the command is an empty std::function,
// which suits rows that are compared but not triggered.
MenuItem row(std::string title, std::function<void()> command = {}) {
    MenuItem item;
    item.title = std::move(title);
    item.image = MenuImage::symbol("gearshape");
    item.command = std::move(command);
    return item;
}

// PortableText gives the same string, such as "Ctrl+,", in whatever language and on whatever
// platform the tests run; the native format would vary.
std::string portable(const QKeySequence& keys) {
    return keys.toString(QKeySequence::PortableText).toStdString();
}

// Every test gets new settings, appearance, run loop and theme resolver, so a theme picked in one
// does not reach the next. The windows are not members: each test makes its own with makeWindows,
// and as locals they are gone before the members they were built from.
class ShellWindowsTest : public ::testing::Test {
protected:
    // Qt needs a QApplication before the first widget exists, and the test bodies create widgets
    // freely. The members are constructed before this body runs, so a member that needed the
    // application in its own constructor would come too early.
    ShellWindowsTest() { tavrin::testing::qtTestApp(); }
    // The two page builders can be swapped: a test passes its own to count builds, to keep a
    // pointer to the page or to see the onboarding content it is given. The result is constructed
    // directly in the caller's variable, with no move in between.
    QtAppWindows
    makeWindows(QtAppWindows::HubContent hub = QtAppWindows::emptyHubPage,
                QtAppWindows::OnboardingContentBuilder onboarding = QtAppWindows::placeholderOnboardingPage) {
        return QtAppWindows(QtAppWindows::Dependencies{.native = native_,
                                                       .localization = localization_,
                                                       .appearance = appearance_,
                                                       .themeResolver = themes_,
                                                       .hubContent = std::move(hub),
                                                       .onboardingContent = std::move(onboarding)});
    }

    // A bare page that paints nothing, so the pixels read from a rendered onboarding window are
    // the window's own shadow, line and ground.
    static std::unique_ptr<QWidget> emptyOnboarding(const platform::OnboardingContent&) {
        return std::make_unique<QWidget>();
    }
    // The onboarding window's own widget, once its content is in place.
    static OnboardingWindow* withContent(platform::AppWindow& window) {
        // The content has to be in place before a caller reads content() or its geometry. The cast
        // gives null for another kind of window, so callers assert on the result before using it.
        window.setContent();
        return dynamic_cast<OnboardingWindow*>(QtAppWindows::widget(window));
    }

    // Declared first because localization_ and themes_ are both constructed with it: members are
    // built in the order of declaration and destroyed in reverse.
    tavrin::testing::InMemorySettings settings_;
    AppRoot::X11NativeWindows native_;
    LocalizationManager localization_{settings_, std::make_shared<platform::testing::FakeSystemLocale>()};
    platform::testing::FakeSystemAppearance appearance_;
    // Nothing runs on this loop by itself. After a change of settings or desktop scheme, a test
    // calls runPending() before it looks at the theme.
    platform::testing::ManualRunLoop loop_;
    // Stays below settings_, appearance_ and loop_, which it is constructed with.
    TavrinThemeResolver themes_{settings_, appearance_, loop_};
};

// A view that paints itself in the text colour of the theme it finds in its
// environment, as the design system's controls do.
class WindowGround final : public QWidget {
    Q_OBJECT

public:
    // The tests sample the pixel at (20, 20), the middle of this size.
    WindowGround() { resize(40, 40); }

protected:
    // Looks the theme up at every paint instead of keeping a colour, so rendering the widget again
    // after a theme change shows the new colour with no code here that listens for it.
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), toQColor(ViewEnvironment::theme(this).textPrimary()));
    }
};

} // namespace

// Each row, the separator included, becomes one action at the same position, so the eight rows are
// checked below as actions[0] to actions[7].
TEST_F(ShellWindowsTest, TheMenuShowsTheRowsTitlesStatesAndShortcuts) {
    QMenu menu;
    int chosen = 0;
    MenuItem header = row("Tavrin · v1.0");
    // Takes the place of the symbol that row() put in; the header is the one row with a logo.
    header.image = MenuImage::brandLogo(16);
    header.enabled = false;
    MenuItem awake = row("Keep & Wake", [&] { ++chosen; });
    awake.checkable = true;
    awake.checked = true;
    awake.tooltip = "Keeps the screen on";
    MenuItem unchecked = row("Unchecked");
    unchecked.checkable = true;
    MenuItem settingsRow = row("Settings");
    // A single modifier has to be cast to the mask's byte type by hand; the rows below combine two
    // with the | operator and need no cast.
    settingsRow.keyEquivalent = KeyEquivalent{",", static_cast<std::uint8_t>(MenuKeyModifier::control)};
    MenuItem toggle = row("Toggle");
    // The key is a lower-case "n", yet the shortcut expected further down is Meta+Shift+N: super
    // becomes Qt::META, and Shift comes from the modifier alone, not from the letter's case.
    toggle.keyEquivalent = KeyEquivalent{"n", MenuKeyModifier::super | MenuKeyModifier::shift};
    MenuItem space = row("Space");
    // Here the key is a name, not a character; it must become Qt::Key_Space and not be read as the
    // letters of the word.
    space.keyEquivalent = KeyEquivalent{"space", MenuKeyModifier::control | MenuKeyModifier::alt};
    MenuItem plain = row("Plain");
    // Clears the symbol from row(), so this is the one command row without a picture. Its action
    // must say that no icon is shown in the menu.
    plain.image = MenuImage{};
    // Qt shows a tooltip that looks like markup as rich text, so this one would turn into an image
    // followed by text. Titles of media can hold such characters, and the user must see them as
    // written.
    plain.tooltip = "<img src=\"/tmp/x.png\">Now playing";

    QtStatusItem::fill(menu,
                       {header, MenuItem::separator(), awake, unchecked, settingsRow, toggle, space, plain});
    // The count is asserted, not just expected, because the lines below index into the list.
    const auto actions = menu.actions();
    ASSERT_EQ(actions.size(), 8);

    EXPECT_EQ(actions[0]->text(), QString::fromUtf8("Tavrin · v1.0"));
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[0]->icon().isNull());
    EXPECT_TRUE(actions[1]->isSeparator());
    // An ampersand shows as itself, not as a mnemonic.
    EXPECT_EQ(actions[2]->text(), u"Keep && Wake"_s);
    EXPECT_TRUE(actions[2]->isEnabled());
    EXPECT_TRUE(actions[2]->isCheckable());
    EXPECT_TRUE(actions[2]->isChecked());
    EXPECT_EQ(actions[2]->toolTip(), u"Keeps the screen on"_s);
    EXPECT_TRUE(actions[3]->isCheckable());
    EXPECT_FALSE(actions[3]->isChecked());
    // In the program's own modifiers this is control plus a comma; the portable text shows that it
    // did not become the Meta key.
    EXPECT_EQ(portable(actions[4]->shortcut()), "Ctrl+,");
    // With the widget context an action answers its keys only while its own widget has the focus.
    // The menu shows the shortcut as a hint, and the row does not take the keys from the rest of
    // the program.
    EXPECT_EQ(actions[4]->shortcutContext(), Qt::WidgetShortcut);
    EXPECT_EQ(actions[5]->shortcut(), QKeySequence(Qt::META | Qt::SHIFT | Qt::Key_N));
    EXPECT_EQ(actions[6]->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Space));
    EXPECT_FALSE(actions[7]->isCheckable());
    EXPECT_TRUE(actions[7]->shortcut().isEmpty());
    EXPECT_FALSE(actions[7]->isIconVisibleInMenu());
    // Compares what the tooltip would display and not the stored string, which may hold escapes to
    // keep the markup from being interpreted.
    EXPECT_EQ(tavrin::testing::toolTipAsShown(actions[7]->toolTip()),
              u"<img src=\"/tmp/x.png\">Now playing"_s);

    // Row 2 is the one whose command counts, so chosen goes from 0 to 1.
    actions[2]->trigger();
    EXPECT_EQ(chosen, 1);

    // A command that refills its own menu runs to its end.
    QtStatusItem::fill(menu, {row("Again", [&] { QtStatusItem::fill(menu, {row("Later")}); })});
    // fill() runs here inside trigger(), while the row it replaces is still on the call stack.
    // Both the action and the command's captures have to last until the command returns, or this
    // would use freed memory.
    menu.actions().front()->trigger();
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().front()->text(), u"Later"_s);
}

TEST_F(ShellWindowsTest, TheStatusItemRefillsItsMenuBeforeItOpens) {
    QtStatusItem item(appearance_);
    item.install(18, "Tavrin");
    ASSERT_NE(item.trayIcon(), nullptr);
    EXPECT_EQ(item.trayIcon()->toolTip(), u"Tavrin"_s);
    EXPECT_FALSE(item.trayIcon()->icon().isNull());

    item.setMenu({row("First")});
    // A QPointer turns null when its object is deleted, which is how the end of this test tells
    // whether the old menu is really gone.
    QPointer<QMenu> first = item.menu();
    ASSERT_TRUE(first);
    EXPECT_EQ(item.trayIcon()->contextMenu(), first.data());

    int opened = 0;
    // Set after the menu, so the handler has to work for a menu that already exists.
    item.setMenuWillOpen([&] {
        ++opened;
        // refillMenu() changes the rows and keeps the QMenu, while setMenu() replaces it. While a
        // menu is opening only the first will do: the object about to be shown must stay the same.
        item.refillMenu({row("Fresh"), MenuItem::separator(), row("Rows")});
    });
    // Emitted by hand in place of a click on the tray icon; it is the signal Qt sends just before
    // a menu appears, so the rows must be new by the time it returns.
    Q_EMIT first->aboutToShow();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(item.menu(), first.data());
    // Two rows and the separator between them.
    ASSERT_EQ(first->actions().size(), 3);
    EXPECT_EQ(first->actions().front()->text(), u"Fresh"_s);

    // A new menu replaces the old one, which goes once its events are done.
    item.setMenu({row("Other language")});
    EXPECT_NE(item.menu(), first.data());
    EXPECT_EQ(item.trayIcon()->contextMenu(), item.menu());
    // A deleteLater() takes effect only when its event is delivered, and a test has no running
    // event loop to return to. Asking for this event type by name delivers it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

// The panel's foreground follows the desktop's colour scheme: the mark is
// light on a dark panel and dark on a light one, and changes with it.
TEST_F(ShellWindowsTest, TheTrayMarkTakesThePanelsForegroundAndFollowsTheScheme) {
    // The mean lightness of the mark's own pixels, the ground left out.
    const auto markLightness = [](const QSystemTrayIcon& tray) {
        // Takes the icon from the tray anew on each call, so a picture exchanged after a change of
        // scheme is the one measured.
        const QImage image = tray.icon().pixmap(QSize(18, 18)).toImage();
        long total = 0;
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = tavrin::testing::colorAt(image, {x, y});
                // Nearly opaque pixels only: the transparent ground and the soft edge pixels would
                // pull the mean away from the mark's real colour.
                if (c.alpha() > 200) {
                    total += c.lightness();
                    ++count;
                }
            }
        }
        // Lightness runs from 0 to 255, so -1 cannot be mistaken for a mean. It says that no pixel
        // was opaque enough to count.
        return count > 0 ? static_cast<int>(total / count) : -1;
    };

    // Set before the item exists, so the first picture must already fit a dark panel; the later
    // changes test that an installed item follows.
    appearance_.setPrefersDark(true);
    QtStatusItem item(appearance_);
    item.install(18, "Tavrin");
    ASSERT_NE(item.trayIcon(), nullptr);
    EXPECT_GT(markLightness(*item.trayIcon()), 200) << "light on a dark panel";

    appearance_.setPrefersDark(false);
    const int onLight = markLightness(*item.trayIcon());
    // Rules out the -1 of an empty picture, which would otherwise pass the check for a dark mark
    // below.
    EXPECT_GE(onLight, 0);
    EXPECT_LT(onLight, 60) << "dark on a light panel";

    // Back to dark once more: the item must go on following the scheme after its first change.
    appearance_.setPrefersDark(true);
    EXPECT_GT(markLightness(*item.trayIcon()), 200);
}

TEST_F(ShellWindowsTest, TheHubWindowKeepsItsSizeRulesAndSurvivesClosing) {
    // Counts how often the page is built, to tell a kept page from a new one: 1 after the first
    // setContent(), 2 after closing and showing again.
    int builds = 0;
    auto windows = makeWindows([&] {
        ++builds;
        return std::make_unique<QWidget>();
    });
    auto hub = windows.createHubWindow("Centro");
    auto* widget = dynamic_cast<TavrinPreferencesWindow*>(QtAppWindows::widget(*hub));
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isWindow());
    EXPECT_FALSE(widget->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(widget->size(), QSize(1080, 680));
    EXPECT_EQ(widget->minimumSize(), QSize(960, 620));
    EXPECT_EQ(widget->maximumSize(), QSize(1440, 940));
    EXPECT_EQ(widget->windowTitle(), u"Centro"_s);
    hub->setTitle("Hub");
    EXPECT_EQ(widget->windowTitle(), u"Hub"_s);

    hub->setContent();
    EXPECT_TRUE(hub->hasContent());
    // The window does not hold the builder's page directly but a wrapper around it, so content()
    // is not the pointer the builder returned.
    EXPECT_NE(dynamic_cast<RebuildOnLanguageChange*>(widget->content()), nullptr);
    EXPECT_EQ(builds, 1);

    int willClose = 0;
    // The handler takes the content away while the close is still under way, so the window must
    // cope with losing its page in the middle of closing.
    hub->setWillClose([&] {
        ++willClose;
        hub->removeContent();
    });
    hub->makeKeyAndOrderFront();
    EXPECT_TRUE(hub->isVisible());
    QPointer<QWidget> alive = widget;
    hub->close();
    EXPECT_EQ(willClose, 1);
    EXPECT_FALSE(hub->isVisible());
    EXPECT_FALSE(hub->hasContent());
    // Flushes pending deletions first; without this the window could be doomed and still look
    // alive on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(alive);

    // Shown again: the same window, with fresh content.
    hub->setContent();
    hub->orderFrontRegardless();
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(builds, 2);

    // Never full screen.
    widget->setWindowState(Qt::WindowFullScreen);
    // The window is visible, so it gets a state change event to react to; processing events gives
    // it the chance to leave full screen again before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(widget->windowState().testFlag(Qt::WindowFullScreen));
    hub->close();
}

TEST_F(ShellWindowsTest, InsideTheHubCtrlCommaClicksAndFocusReachTheirHandlers) {
    auto windows = makeWindows();
    auto hub = windows.createHubWindow("Hub");
    auto* widget = dynamic_cast<TavrinPreferencesWindow*>(QtAppWindows::widget(*hub));
    ASSERT_NE(widget, nullptr);
    int settingsCommands = 0;
    hub->setSettingsCommand([&] { ++settingsCommands; });
    ASSERT_NE(widget->settingsShortcut(), nullptr);
    EXPECT_EQ(widget->settingsShortcut()->key(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    // Emitting the signal tests the way from the shortcut to the command without depending on
    // keyboard focus; the key itself is compared just above.
    Q_EMIT widget->settingsShortcut()->activated();
    EXPECT_EQ(settingsCommands, 1);

    // A click on the content makes the application regular again.
    hub->setContent();
    hub->orderFrontRegardless();
    // Lowered only after the window is shown, so that the regular policy found below can come from
    // the click alone.
    windows.setActivationPolicy(platform::ActivationPolicy::accessory);
    QWidget* target = widget->content();
    ASSERT_NE(target, nullptr);
    // Sent to the page and not to the window, as a real click on the content would be. The window
    // has to notice a press that was meant for a widget inside it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    EXPECT_EQ(windows.activationPolicy(), platform::ActivationPolicy::regular);

    // So does the window taking the focus back from another one.
    QWidget other;
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    // If the hub were still active here, bringing it forward would be no change of focus and the
    // rest would prove nothing.
    ASSERT_FALSE(widget->isActiveWindow());
    windows.setActivationPolicy(platform::ActivationPolicy::accessory);
    hub->makeKeyAndOrderFront();
    QCoreApplication::processEvents();
    ASSERT_TRUE(widget->isActiveWindow());
    EXPECT_EQ(windows.activationPolicy(), platform::ActivationPolicy::regular);
    hub->close();
}

TEST_F(ShellWindowsTest, EveryWindowWearsTheResolversThemeAndFollowsItLive) {
    // With "system" the theme follows the desktop, so the changes to appearance_ below reach it.
    // The start is asserted to be light, since the later comparisons need a real change.
    settings_.edit([](TavrinSettings& s) { s.zodizTheme = "system"; });
    loop_.runPending();
    ASSERT_EQ(themes_.theme().appearance, TavrinAppearance::light);

    QPointer<WindowGround> ground;
    auto windows = makeWindows([&] {
        auto page = std::make_unique<WindowGround>();
        // Keeps a pointer to the page before its ownership passes to the window. Should the page
        // be rebuilt or released, the QPointer turns null and the assertions on it fail.
        ground = page.get();
        return page;
    });
    auto hub = windows.createHubWindow("Hub");
    auto onboarding = windows.createOnboardingWindow({});
    QWidget* hubWidget = QtAppWindows::widget(*hub);
    QWidget* onboardingWidget = QtAppWindows::widget(*onboarding);
    hub->setContent();
    onboarding->setContent();
    ASSERT_TRUE(ground);
    // The placeholder page's label stands in for any widget deep inside the onboarding window: it
    // must find the theme through its parents.
    QWidget* onboardingPage = onboardingWidget->findChild<QLabel*>();
    ASSERT_NE(onboardingPage, nullptr);

    EXPECT_EQ(ViewEnvironment::theme(ground), themes_.theme());
    EXPECT_EQ(ViewEnvironment::theme(onboardingPage), themes_.theme());
    EXPECT_EQ(ViewEnvironment::accentRole(ground), TavrinAccentRole::brand);
    // The hub's controls take their window sizes; the stock widgets the theme's palette.
    EXPECT_TRUE(ViewEnvironment::isWindow(ground));
    EXPECT_EQ(onboardingPage->palette().color(QPalette::WindowText), toQColor(themes_.theme().textPrimary()));

    int told = 0;
    const auto watching = ViewEnvironment::subscribe(ground, [&](ViewEnvironment::Changes changes) {
        // One notification can carry several kinds of change as bits, so only those with the theme
        // bit count, each of them once.
        told += (changes & ViewEnvironment::themeChanged) != 0 ? 1 : 0;
    });
    const QColor lightGround = tavrin::testing::colorAt(tavrin::testing::renderWidget(*ground), {20, 20});

    // The desktop turns dark: both windows follow, with no rebuild.
    appearance_.setPrefersDark(true);
    loop_.runPending();
    ASSERT_EQ(themes_.theme().appearance, TavrinAppearance::dark);
    ASSERT_TRUE(ground) << "the content stays; only the environment changed";
    EXPECT_EQ(ViewEnvironment::theme(ground), themes_.theme());
    EXPECT_EQ(ViewEnvironment::theme(onboardingPage), themes_.theme());
    // One change of the desktop, one notification: a second one would mean every control repaints
    // twice.
    EXPECT_EQ(told, 1);
    const QColor darkGround = tavrin::testing::colorAt(tavrin::testing::renderWidget(*ground), {20, 20});
    EXPECT_FALSE(tavrin::testing::colorsClose(lightGround, darkGround, 40));
    EXPECT_EQ(onboardingPage->palette().color(QPalette::WindowText), toQColor(themes_.theme().textPrimary()));

    // So does a new choice in the settings.
    settings_.edit([](TavrinSettings& s) { s.zodizTheme = "light"; });
    loop_.runPending();
    EXPECT_EQ(ViewEnvironment::theme(ground).appearance, TavrinAppearance::light);
    EXPECT_EQ(ViewEnvironment::theme(hubWidget).appearance, TavrinAppearance::light);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(tavrin::testing::colorsClose(
        tavrin::testing::colorAt(tavrin::testing::renderWidget(*ground), {20, 20}), lightGround));

    // The window theme ignores the cover the notch follows.
    platform::Published<std::optional<ArtworkColors>> artwork;
    // A playing track with a cover is set up here, because the other theme takes its colours from
    // the artwork.
    platform::Published<bool> hasTrack{true};
    themes_.observeMusic(artwork, hasTrack);
    artwork.set(ArtworkColors{TavrinRGB::fromHex(0xE02020, 1), TavrinRGB::fromHex(0x801010, 1)});
    loop_.runPending();
    // Makes sure the red cover did change the notch's theme. If the two were still equal, the
    // check that the window kept the plain one would pass for nothing.
    ASSERT_NE(themes_.zodizTheme(), themes_.theme());
    EXPECT_EQ(ViewEnvironment::theme(ground), themes_.theme());
}

TEST_F(ShellWindowsTest, PagesStillToComeSayWhyAndTheOnboardingOneLetsTheUserGoOn) {
    platform::OnboardingContent given;
    int closes = 0;
    given.onClose = [&] { ++closes; };
    // Both builders are static and are called without a window, so these checks concern the pages
    // alone.
    const auto onboarding = QtAppWindows::placeholderOnboardingPage(given);
    const auto hub = QtAppWindows::emptyHubPage();
    for (const QWidget* page : {onboarding.get(), hub.get()}) {
        const auto labels = page->findChildren<QLabel*>();
        // Asserted because front() is used below and an empty list has none.
        ASSERT_EQ(labels.size(), 1);
        EXPECT_FALSE(labels.front()->text().isEmpty());
        EXPECT_FALSE(labels.front()->text().startsWith(u"shell."_s)) << "a key with no text";
        // Plain text keeps Qt from guessing: a translation with angle brackets in it would
        // otherwise be shown as markup.
        EXPECT_EQ(labels.front()->textFormat(), Qt::PlainText);
        // Its own ground, or over a compositor the text floats on what lies behind.
        EXPECT_TRUE(page->autoFillBackground());
    }
    auto* button = onboarding->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(hub->findChild<QPushButton*>(), nullptr) << "the hub window closes by its frame";
}

TEST_F(ShellWindowsTest, TheOnboardingWindowIsFramelessFixedAndOnlyItsContentClosesIt) {
    platform::OnboardingContent given;
    int completions = 0;
    int closes = 0;
    given.initialStep = 2;
    given.onComplete = [&] { ++completions; };
    given.onClose = [&] { ++closes; };
    // Empty until the builder has run, so a page that was never built cannot be taken for one
    // built with step 0.
    std::optional<int> builtStep;
    auto windows = makeWindows(QtAppWindows::emptyHubPage, [&](const platform::OnboardingContent& content) {
        builtStep = content.initialStep;
        // Calls the handler while the page is being built, which shows that the content reaches
        // the builder with its handlers already in place.
        content.onComplete();
        return QtAppWindows::placeholderOnboardingPage(content);
    });

    auto window = windows.createOnboardingWindow(given);
    auto* widget = dynamic_cast<OnboardingWindow*>(QtAppWindows::widget(*window));
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Measured without the room the shadow takes: the widget itself may be larger than 660 by 580,
    // but this area may not differ.
    EXPECT_EQ(widget->contentRect().size(), QSize(660, 580));
    EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
    EXPECT_TRUE(widget->isTranslucent());
    EXPECT_TRUE(widget->testAttribute(Qt::WA_TranslucentBackground));

    // The content is built with the step and both handlers.
    window->setContent();
    EXPECT_EQ(builtStep, 2);
    EXPECT_EQ(completions, 1);

    // Escape on the placeholder page leaves without finishing.
    auto* escape = widget->content()->findChild<QShortcut*>();
    ASSERT_NE(escape, nullptr);
    EXPECT_EQ(escape->key(), QKeySequence(Qt::Key_Escape));
    Q_EMIT escape->activated();
    EXPECT_EQ(closes, 1);

    int willClose = 0;
    window->setWillClose([&] { ++willClose; });
    window->makeKeyAndOrderFront();
    // This is the route of a window manager's close request. QWidget::close() returns false when
    // the window refuses it, and then the will-close handler must not run; the handle's own
    // close() below does close the window and calls the handler once.
    EXPECT_FALSE(widget->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(willClose, 0);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(willClose, 1);

    // Letting go of the handle releases the window.
    QPointer<QWidget> alive = widget;
    // The window is not deleted at once but through a posted event, so the deletions are flushed
    // before the check.
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// A frameless window must still stand out from the one under it: a soft
// shadow around it where a compositor blends one in, a separator line at its
// edge where none does. Either way the content keeps the onboarding size.
TEST_F(ShellWindowsTest, TheOnboardingWindowStandsOutWithOrWithoutACompositor) {
    using tavrin::testing::colorAt;
    for (const bool compositor : {true, false}) {
        SCOPED_TRACE(compositor ? "compositor" : "no compositor");
        // Set before the window is created, since translucency has to be decided by then; each
        // round makes a new window.
        appearance_.setHasCompositor(compositor);
        auto windows = makeWindows(QtAppWindows::emptyHubPage, emptyOnboarding);
        auto window = windows.createOnboardingWindow({});
        auto* widget = withContent(*window);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->testAttribute(Qt::WA_TranslucentBackground), compositor);

        const QImage image = tavrin::testing::renderWidget(*widget);
        ASSERT_FALSE(image.isNull());
        // The geometry is relative to the window, so its corners can be used directly as positions
        // in the rendered image.
        const QRect content = widget->content()->geometry();
        const int midX = image.width() / 2;
        const int midY = image.height() / 2;
        if (compositor) {
            EXPECT_EQ(content.size(), QSize(660, 580));
            // The samples below lie up to three pixels outside the card, so the margin must be
            // wider than that to have them in the image at all.
            ASSERT_GT(content.left(), 4) << "room for the shadow";
            ASSERT_GT(image.height() - content.bottom(), 4);
            // Darkest beside the window, fading to nothing at the outer edge;
            // deeper below than above, as if lit from above.
            const int below = colorAt(image, {midX, content.bottom() + 3}).alpha();
            // Measured at half height, far from the corners, where the rounding would weaken the
            // shadow.
            const int beside = colorAt(image, {content.left() - 2, midY}).alpha();
            const int above = colorAt(image, {midX, content.top() - 2}).alpha();
            EXPECT_GT(below, 40);
            EXPECT_GT(beside, 20);
            EXPECT_LT(above, below);
            // The last row of the image: had the shadow not faded by here, the window's edge would
            // cut it off in a visible line.
            EXPECT_LT(colorAt(image, {midX, image.height() - 1}).alpha(), 8);
            EXPECT_EQ(colorAt(image, {0, 0}).alpha(), 0);
            // Only the card takes the pointer: not the shadow, nor the corners its rounding leaves out.
            const QRegion input = widget->inputRegion();
            EXPECT_TRUE(input.contains(content.center()));
            EXPECT_TRUE(input.contains(QPoint(midX, content.top() + 1)));
            // Two pixels in from the corner is inside the card's rectangle but outside its
            // rounding, so a click there must go to the window underneath. In the middle of the
            // top edge, one pixel in is already card.
            EXPECT_FALSE(input.contains(content.topLeft() + QPoint(2, 2)));
            EXPECT_FALSE(input.contains(QPoint(content.left() - 2, midY)));
            // The shadow follows the rounded corner: it lies in the corner the card leaves out.
            EXPECT_GT(colorAt(image, content.bottomLeft() + QPoint(2, -2)).alpha(), 20);
            for (const QPoint p : {QPoint(midX, content.bottom() + 3), QPoint(content.left() - 2, midY)}) {
                const QColor c = colorAt(image, p);
                // Taking the largest channel demands that red, green and blue are all low, so a
                // strongly coloured shadow would fail as well.
                EXPECT_LT(std::max({c.red(), c.green(), c.blue()}), 40) << "a shadow is dark";
            }
        } else {
            EXPECT_EQ(widget->size(), QSize(660, 580));
            EXPECT_TRUE(widget->autoFillBackground());
            // A one-pixel line all round, unlike the window's ground inside it.
            const QColor ground = widget->palette().color(QPalette::Window);
            // The left edge at half height serves as the sample for the line; the other three
            // edges are compared with it below.
            const QColor line = colorAt(image, {0, midY});
            EXPECT_EQ(line.alpha(), 255);
            EXPECT_FALSE(tavrin::testing::colorsClose(line, ground, 40));
            for (const QPoint p :
                 {QPoint(midX, 0), QPoint(image.width() - 1, midY), QPoint(midX, image.height() - 1)}) {
                EXPECT_TRUE(tavrin::testing::colorsClose(colorAt(image, p), line, 2));
            }
            // Two pixels in, the line must have ended. The page paints nothing itself, so the
            // window's ground shows through.
            EXPECT_TRUE(tavrin::testing::colorsClose(colorAt(image, {2, midY}), ground, 2));
            // The content has the whole window; the line lies over its edge.
            EXPECT_EQ(content, QRect(QPoint(0, 0), QSize(660, 580)));
        }
    }
}

TEST_F(ShellWindowsTest, FramesAreInTheSystemsBottomLeftCoordinates) {
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 below. On a screen 600
    // high at the origin, bottom() is 599 and the expected top is 599 + 1 - 580 = 20, so the
    // window fills rows 20 to 599 and rests on the bottom edge.
    const QRect screen = primary->geometry();
    // The bottom-left corner of the primary screen.
    const QRect expected(screen.left(), screen.bottom() + 1 - 580, 660, 580);

    // A frame is the window's own area; a shadow drawn around it is not part of it.
    for (const bool compositor : {false, true}) {
        SCOPED_TRACE(compositor ? "compositor" : "no compositor");
        appearance_.setHasCompositor(compositor);
        auto windows = makeWindows(QtAppWindows::emptyHubPage, emptyOnboarding);
        auto window = windows.createOnboardingWindow({});
        auto* widget = withContent(*window);
        ASSERT_NE(widget, nullptr);
        // Here y is 0 at the bottom of the screen and grows upwards, while Qt counts down from the
        // top. Setting and reading must both convert, and in the same way.
        window->setFrame({0, 0, 660, 580});
        EXPECT_EQ(window->frame(), (platform::Rect{0, 0, 660, 580}));
        if (compositor) {
            EXPECT_TRUE(widget->geometry().contains(expected));
            EXPECT_NE(widget->geometry(), expected);
            // Moving the window leaves the layout to run later. Activating it now puts the content
            // in its final place before its position is read.
            widget->layout()->activate();
            // Adds the window's position to the content's own, which gives the content's place on
            // the screen. That, and not the larger window, must match the frame that was set.
            EXPECT_EQ(widget->content()->geometry().translated(widget->geometry().topLeft()), expected);
        } else {
            EXPECT_EQ(widget->geometry(), expected);
        }
    }

    auto windows = makeWindows();
    // The primary screen in the system's coordinates: its bottom-left corner is the origin,
    // wherever Qt places the screen.
    const platform::Rect systemScreen{0, 0, static_cast<double>(screen.width()),
                                      static_cast<double>(screen.height())};
    const auto visible = windows.visibleFrame(systemScreen);
    ASSERT_TRUE(visible.has_value());
    EXPECT_LE(visible->width, systemScreen.width);
    // A rectangle that matches no screen gives an empty result, not some other screen's area.
    EXPECT_FALSE(windows.visibleFrame({-99999, 0, 10, 10}).has_value());
}

// ------------------------------------------------- with the real coordinator

namespace {

// Reports neither a panel nor a view model and ignores the calls to show, hide or move it, so what
// appears on screen in these tests comes from the coordinator's windows alone.
class HiddenPanel final : public ZodizPanelCoordinatorProtocol {
public:
    std::shared_ptr<ZodizPanelSurface> panel() const override { return nullptr; }
    ZodizOverlayViewModelProtocol* viewModel() const override { return nullptr; }
    void showPanel() override {}
    void hidePanel() override {}
    void updatePosition() override {}
    void toggleZodiz() override {}
};

// The real coordinator over the real Qt windows, with the rest of the
// program standing by.
struct RealShell {
    // Settings, localization and windows come from the test and have to outlive the shell. The
    // default quit does nothing, so a command to quit does not end the test process.
    RealShell(
        SettingsManagerProtocol& settings, LocalizationManager& localization, QtAppWindows& windows,
        std::function<void()> quit = [] {})
        : coordinator(TavrinMenuBarCoordinator::Dependencies{.registry = registry,
                                                             .core = core,
                                                             .settings = settings,
                                                             .permissions = permissions,
                                                             .localization = localization,
                                                             .panel = panel,
                                                             .hubSection = windowState.section(),
                                                             .defaults = env.environment().userDefaults(),
                                                             .appVersion = [] { return std::string("1.0"); },
                                                             .status = [] { return MenuBarStatus{}; },
                                                             .statusItem = statusItem,
                                                             .windows = windows,
                                                             .screens = screens,
                                                             .pointer = pointer,
                                                             .runLoop = runLoop,
                                                             .quit = std::move(quit),
                                                             .hasProblemReportSender = [] { return false; },
                                                             .showProblemReportForm = [] {}}) {}

    tavrin::testing::TestEnvironment env;
    ModuleRegistry registry{std::make_shared<InMemoryModuleLayoutStore>(),
                            [] { return TavrinModuleLayout({}, {}, {}); }};
    // Declared after registry, which it is constructed with.
    TavrinCore core{registry};
    tavrin::testing::FakePermissionManager permissions;
    HiddenPanel panel;
    TavrinWindowState windowState;
    platform::testing::FakeStatusItem statusItem;
    platform::testing::FakeScreens screens;
    platform::testing::FakePointerMonitor pointer;
    // Separate from the fixture's loop_: the coordinator's work waits here, while theme changes
    // wait there. Running one does not run the other.
    platform::testing::ManualRunLoop runLoop;
    // Must stay the last member: its initializer uses the ones above, and members are constructed
    // in the order of declaration. It is also destroyed first, while they still exist.
    TavrinMenuBarCoordinator coordinator;
};

// The program's windows on screen now, visible and not minimized.
std::vector<QWidget*> visibleWindows() {
    std::vector<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Qt's list of top-level widgets includes hidden ones and things like menus, so only the
        // program's two kinds of window are let through.
        if (widget->isVisible() && !widget->isMinimized() &&
            (dynamic_cast<OnboardingWindow*>(widget) != nullptr ||
             dynamic_cast<TavrinPreferencesWindow*>(widget) != nullptr)) {
            shown.push_back(widget);
        }
    }
    return shown;
}

} // namespace

TEST_F(ShellWindowsTest, TheCoordinatorDrivesTheRealHubWindow) {
    int builds = 0;
    auto windows = makeWindows([&] {
        ++builds;
        return std::make_unique<QWidget>();
    });
    RealShell shell(settings_, localization_, windows);
    auto& coordinator = shell.coordinator;
    auto& runLoop = shell.runLoop;
    auto& windowState = shell.windowState;

    coordinator.openMainWindow(TavrinWindowState::Section::home);
    // Runs what the coordinator has put off onto its loop before the window is examined.
    runLoop.runPending();
    ASSERT_NE(coordinator.mainWindow(), nullptr);
    auto* widget = dynamic_cast<TavrinPreferencesWindow*>(QtAppWindows::widget(*coordinator.mainWindow()));
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_NE(widget->content(), nullptr);
    EXPECT_EQ(windows.activationPolicy(), platform::ActivationPolicy::regular);

    // Ctrl+comma inside the window goes back through the coordinator.
    Q_EMIT widget->settingsShortcut()->activated();
    // The section was home, so general shows that the shortcut went from the window through the
    // hub's settings command to the coordinator.
    EXPECT_EQ(windowState.section().get(), TavrinWindowState::Section::general);

    // The window manager's close: content released, accessory again, window kept.
    widget->close();
    // Unlike the onboarding window, the hub accepts a close from outside. The coordinator hears of
    // it through the window and lets go of the content.
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(widget->content(), nullptr);
    EXPECT_FALSE(coordinator.mainContentLoaded());
    EXPECT_EQ(windows.activationPolicy(), platform::ActivationPolicy::accessory);

    coordinator.openHub();
    // The same widget comes back while the build count rises to 2: the window is kept and only its
    // page is made again.
    EXPECT_EQ(QtAppWindows::widget(*coordinator.mainWindow()), widget);
    EXPECT_EQ(builds, 2);
    widget->close();
}

TEST_F(ShellWindowsTest, AfterOnboardingIsLeftWithEscapeAStartAgainPutsAWindowOnScreen) {
    auto windows = makeWindows();
    RealShell shell(settings_, localization_, windows);
    auto& coordinator = shell.coordinator;
    // The new test environment holds no record of consent, so this start leads to onboarding.
    coordinator.checkFirstLaunchOnboarding();
    ASSERT_NE(coordinator.onboardingWindow(), nullptr);
    auto* first = dynamic_cast<OnboardingWindow*>(QtAppWindows::widget(*coordinator.onboardingWindow()));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->isVisible());

    const auto leaveWithEscape = [&] {
        // Asks the coordinator for its window on each call, because the second time it is a
        // different one. The assertion below returns from this lambda only, not from the whole
        // test.
        QWidget* window = QtAppWindows::widget(*coordinator.onboardingWindow());
        auto* escape = window->findChild<QShortcut*>();
        ASSERT_NE(escape, nullptr);
        Q_EMIT escape->activated();
        // Leaving gives up the window, whose deletion is posted. It has to be carried out before
        // the windows on screen are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    leaveWithEscape();
    EXPECT_EQ(coordinator.onboardingWindow(), nullptr);
    EXPECT_TRUE(visibleWindows().empty());

    // Started again: without consent it is onboarding once more, on screen and in front.
    coordinator.reopen();
    shell.runLoop.runPending();
    QCoreApplication::processEvents();
    const auto shown = visibleWindows();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_NE(dynamic_cast<OnboardingWindow*>(shown.front()), nullptr);
    ASSERT_NE(coordinator.onboardingWindow(), nullptr);
    EXPECT_EQ(QtAppWindows::widget(*coordinator.onboardingWindow()), shown.front());
    EXPECT_NE(shown.front()->findChild<QShortcut*>(), nullptr) << "with its content";

    // Once more, for a user who had agreed before: the hub comes up instead.
    leaveWithEscape();
    ASSERT_TRUE(visibleWindows().empty());
    // Both the completed mark and the legal acceptance are stored before reopening, to put the
    // shell in the state of a returning user.
    shell.env.environment().userDefaults()->set(ModuleRegistry::kOnboardingCompletedKey, true);
    LegalAcceptance::record(*shell.env.environment().userDefaults(), 800000000.0);
    coordinator.reopen();
    shell.runLoop.runPending();
    QCoreApplication::processEvents();
    ASSERT_EQ(visibleWindows().size(), 1U);
    EXPECT_NE(dynamic_cast<TavrinPreferencesWindow*>(visibleWindows().front()), nullptr);
    coordinator.mainWindow()->close();
}

TEST_F(ShellWindowsTest, CtrlQInEitherWindowQuitsTheWayTheMenuDoes) {
    auto windows = makeWindows();
    int quits = 0;
    RealShell shell(settings_, localization_, windows, [&] { ++quits; });
    auto& coordinator = shell.coordinator;
    const auto pressCtrlQ = [](QWidget* window) {
        // A real key press goes to the focused widget and, if that does not accept it, climbs to
        // its parents up to the window. Starting at the focus widget covers that whole way;
        // without one, the window gets the key itself.
        QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, u"q"_s);
        QApplication::sendEvent(target, &press);
    };

    coordinator.openOnboarding(0);
    QWidget* onboarding = QtAppWindows::widget(*coordinator.onboardingWindow());
    // Activation arrives as an event some time after the window is shown, so the test waits for it
    // and does not assume it.
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return onboarding->isActiveWindow(); }));
    pressCtrlQ(onboarding);
    EXPECT_EQ(quits, 1);

    // With both windows up, the active one quits, once.
    coordinator.openHub();
    shell.runLoop.runPending();
    QWidget* hub = QtAppWindows::widget(*coordinator.mainWindow());
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return hub->isActiveWindow(); }));
    // The onboarding window must still be up for the count to mean something: if both windows
    // answered one press, quits would jump from 1 to 3.
    ASSERT_TRUE(onboarding->isVisible());
    pressCtrlQ(hub);
    EXPECT_EQ(quits, 2);
    onboarding->activateWindow();
    ASSERT_TRUE(tavrin::testing::processEventsUntil([&] { return onboarding->isActiveWindow(); }));
    pressCtrlQ(onboarding);
    EXPECT_EQ(quits, 3);

    // Closes both while the shell still exists. The onboarding window goes through its handle,
    // since it refuses a close sent to the widget.
    coordinator.mainWindow()->close();
    coordinator.onboardingWindow()->close();
}

#include "MenuBarWindowsTests.moc"
