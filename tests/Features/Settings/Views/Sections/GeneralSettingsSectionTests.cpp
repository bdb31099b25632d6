/*
 * Tests the general page of the settings, with its language, screen, HUD and shortcut cards, from
 * a click down to the record, the hot key registry and the active screen. section() builds the
 * shortcut service and the page on first use, so a test first prepares the registry or language
 * that the page is to meet. Clicks write the record at once, while the service and the screen
 * model follow when settle() runs the manual loop. press() feeds the recorder key events that
 * carry scan codes, and clippedTexts() names whatever does not fit the narrowest column.
 */
#include "Features/Settings/Views/Sections/GeneralSettingsSection.h"

#include "App/RebuildOnLanguageChange.h"
#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/DisplayManager.h"
#include "Core/SystemServices/GlobalShortcutService.h"
#include "Features/Settings/Views/Sections/KeyCapBadge.h"
#include "Features/Settings/Views/Sections/ShortcutCard.h"
#include "Features/Settings/Views/Sections/ShortcutRecorderHelperView.h"
#include "Platform/Testing/FakeHotKeyRegistry.h"
#include "Platform/Testing/FakeScreens.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/OutlineOverlay.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinMenuPicker.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin::testing;

namespace {

// The section's width in the hub at its narrowest: 800 points of window less
// the 224 of the sidebar and the pane's 28 on either side.
constexpr int kSectionWidth = 800 - 224 - 2 * 28;

// X keycodes of the kernel's keys, as a key event's native scan code has them.
constexpr quint32 kScanA = 38;
// Scan codes are not the key codes the record stores: the recording test sees 45 stored as 40 and
// 71 as 96. The key code 45 in the preset tests belongs to N and has nothing to do with this 45.
constexpr quint32 kScanK = 45;
constexpr quint32 kScanF5 = 71;
constexpr quint32 kScanEscape = 9;
constexpr quint32 kScanShift = 50;

// Looked up at the moment of the call, so an expected text follows the language set by then.
QString text(const char* key) {
    return QString::fromStdString(loc(key));
}

// A key as the window system delivers it: the override that lets a widget
// keep a shortcut's keys, then the press and the release.
void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 scanCode,
           const QString& typed = {}) {
    // Built by hand because QTest::keyClick() has no parameter for a scan code, and the recorder
    // goes by the key's place. The two zeros are the native virtual key and the native modifiers.
    QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, scanCode, 0, 0, typed);
    // sendEvent() delivers before it returns, so the recorder's answer can be checked right after
    // press(). The press follows whether or not the override was accepted.
    QApplication::sendEvent(target, &override);
    QKeyEvent down(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, typed);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0, typed);
    QApplication::sendEvent(target, &up);
}

// What of the page does not show whole at its width.
QStringList clippedTexts(QWidget& root) {
    // Gathers every misfit instead of stopping at the first, so that a failing test can print them
    // all. An empty list means that the page fits.
    QStringList clipped;
    const QRect bounds = root.rect();
    for (auto* block : root.findChildren<PlainTextBlock*>()) {
        if (!block->isVisibleTo(&root)) {
            continue;
        }
        const QStringList lines = block->lines(block->width());
        // A text is cut when its last line ends in the ellipsis character (U+2026), or when its
        // lines need more height than the block has. A block without lines is checked for height
        // only.
        if ((!lines.isEmpty() && lines.last().endsWith(QChar(0x2026))) ||
            block->heightForWidth(block->width()) > block->height()) {
            clipped << block->text();
        }
    }
    for (auto* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&root)) {
            continue;
        }
        // A wrapping label adapts to its width and can only run out of height; one that does not
        // wrap can only run out of width.
        const bool tooNarrow = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                                 : label->sizeHint().width() > label->width();
        if (tooNarrow) {
            clipped << label->text();
        }
    }
    for (auto* control : root.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&root)) {
            continue;
        }
        // Moved into the root's coordinates, since a child's own geometry is relative to its
        // parent. This finds pieces pushed past the page's edge even when their text is whole.
        const QRect frame(control->mapTo(&root, QPoint(0, 0)), control->size());
        const bool squeezed = qobject_cast<TavrinSegmentedControlView*>(control) != nullptr &&
                              control->sizeHint().width() > control->width();
        if (squeezed || !bounds.contains(frame)) {
            // Controls have no common text to report, so the class and the accessible name
            // identify the culprit.
            clipped << QString::fromLatin1(control->metaObject()->className()) + QStringLiteral(" ") +
                           control->accessibleName();
        }
    }
    return clipped;
}

QStringList capTexts(const ShortcutCard& card) {
    QStringList texts;
    for (const auto* cap : card.keyCaps()) {
        texts << cap->text();
    }
    return texts;
}

platform::ScreenDescription screenOf(std::string name, std::uint32_t number,
                                     std::optional<std::string> identity, bool primary, double x) {
    platform::ScreenDescription d;
    d.localizedName = std::move(name);
    d.displayNumber = number;
    // May be left out. A screen without an identity is then stored by its number: 66 becomes
    // "display_66" when it is picked.
    d.displayUUID = std::move(identity);
    // `x` sets screens side by side: with a width of 1920, the second one begins at 1920 and
    // touches the first.
    d.frame = {x, 0, 1920, 1080};
    d.isPrimary = primary;
    return d;
}

class GeneralSettingsSectionTest : public ::testing::Test {
protected:
    GeneralSettingsSectionTest() {
        ViewEnvironment::setTheme(&host, TavrinTheme::dark());
        ViewEnvironment::setIsWindow(&host, true);
        localization.setLanguage("en", false);
        // One screen with an identity and one without, so that both ways of naming a screen in the
        // record come up. The first is the main one.
        screens.setScreens({screenOf("DELL U2720Q", 64, "edid-DEL-A1", true, 0),
                            screenOf("HDMI-1", 66, std::nullopt, false, 1920)});
        // The manager is a member and was built before the screens were set, so it has to read
        // them now. The page itself is not built here, which leaves tests time to prepare the
        // registry.
        displayManager.refreshScreens();
    }

    GeneralSettingsSection& section() {
        if (section_ == nullptr) {
            // The service goes first because the page is built on it. After a test has deleted the
            // page, this makes a new service as well, and no page is left that refers to the old
            // one.
            service_ = std::make_unique<GlobalShortcutService>(registry, settings, loop);
            // Lets the service try to register before the page exists, so the first drawing
            // already knows whether the shortcut was refused.
            loop.runPending();
            // `host` becomes the parent and owner. A test that deletes the page itself has to set
            // `section_` to null as well, or the next call would return the dead one.
            section_ = new GeneralSettingsSection(settings, displayManager, *service_, &localization, &host);
        }
        return *section_;
    }
    ShortcutCard& card() { return *section().shortcutCard(); }

    // The page laid out at the hub's width, as drawn; saved under its state.
    // Shown while it settles, as in the hub: the layouts hear of what their
    // rows measure only on screen.
    QImage render(const QString& state, const QString& appearance) {
        QWidget& page = section();
        const bool wasShown = host.isVisible();
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        int height = 0;
        // The host has no layout, so size and position are set by hand. The first pass gives the
        // rows their real width; the second picks up a height that changed because of it.
        for (int pass = 0; pass < 2; ++pass) {
            QApplication::processEvents();
            height = page.heightForWidth(kSectionWidth);
            host.resize(kSectionWidth, height);
            page.setGeometry(0, 0, kSectionWidth, height);
        }
        QApplication::processEvents();
        QImage image = renderWidget(host, {kSectionWidth, height});
        saveViewImage(image, QStringLiteral("GeneralSettingsSection"), state, appearance);
        // Leaves the host as it was found. Tests that need the window afterwards therefore call
        // host.show() again after render().
        if (!wasShown) {
            host.hide();
        }
        return image;
    }

    // The settings and the services turn over, as the run loop does.
    void settle() {
        loop.runPending();
        // Widgets given to deleteLater() would otherwise outlive the test's checks, because no
        // event loop is running that would delete them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QApplication& app = qtTestApp();
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    InMemorySettings settings;
    // Takes the settings by its constructor, so it is declared after them. The system locale is a
    // fake one in English, which keeps the machine's own language out of the tests.
    LocalizationManager localization{settings,
                                     std::make_shared<platform::testing::FakeSystemLocale>(
                                         std::vector<std::string>{"en-US"}, platform::Locale("en_US")),
                                     nullptr, nullptr, true};
    platform::testing::FakeScreens screens;
    DisplayManager displayManager{screens, settings, loop};
    platform::testing::FakeHotKeyRegistry registry;
    // Empty until section() or the language test fills it. Declared after the registry, the
    // settings and the loop, it is destroyed before them.
    std::unique_ptr<GlobalShortcutService> service_;
    // Declared after the service, so the page it owns is gone before the service is.
    QWidget host;
    GeneralSettingsSection* section_ = nullptr;
};

TEST_F(GeneralSettingsSectionTest, FourCardsInOrderFitTheNarrowestHubInBothLanguages) {
    for (const char* language : {"en", "es"}) {
        localization.setLanguage(language, false);
        // The page is dropped so that section() builds a new one in the language just set; the
        // null is what makes it do so.
        delete section_;
        section_ = nullptr;
        render(QStringLiteral("general"), QStringLiteral("dark-") + QString::fromLatin1(language));
        auto& page = section();

        QStringList titles;
        for (auto* card : page.findChildren<TavrinCardHeader*>()) {
            titles << card->title();
        }
        EXPECT_EQ(titles,
                  (QStringList{text("settings.general.language.title"), text("settings.general.screen.title"),
                               text("settings.general.hud.title"), text("settings.general.shortcut.title")}))
            << language;
        // Top to bottom in that order, 14 apart.
        const std::vector<QWidget*> cards{page.languageCard(), page.screenCard(), page.hudCard(),
                                          page.shortcutCard()};
        for (std::size_t i = 1; i < cards.size(); ++i) {
            // bottom() is the last row inside the upper card, hence the extra 1: with 199 there
            // and the next card's top at 214, the gap is 214 - 199 - 1 = 14.
            EXPECT_EQ(cards[i]->geometry().top() - cards[i - 1]->geometry().bottom() - 1, 14) << i;
        }
        EXPECT_TRUE(clippedTexts(page).isEmpty())
            << language << ": " << clippedTexts(page).join(u'|').toStdString();

        // The caps of the default: the desktop's name for Alt, then Space.
        EXPECT_EQ(capTexts(card()), (QStringList{text("shortcut.modifier.alt"), text("shortcut.key.space")}));
        EXPECT_FALSE(card().conflictLine()->isVisibleTo(&page));
        for (auto* cap : card().keyCaps()) {
            EXPECT_GE(cap->width(), 24);
            EXPECT_GE(cap->height(), 22);
        }
        // The screens by name, the main one marked, after the main-screen entry.
        std::vector<std::string> screenTitles;
        for (const auto& option : page.screenPicker()->options()) {
            screenTitles.push_back(option.title);
        }
        // The entry for the main screen and the screen that happens to be main are separate
        // choices, so two screens make three entries. Later tests count on this order when they
        // pick by index.
        EXPECT_EQ(screenTitles, (std::vector<std::string>{
                                    loc("settings.general.screen.main"),
                                    "DELL U2720Q" + loc("settings.general.screen.isMain"), "HDMI-1"}));
    }
}

TEST_F(GeneralSettingsSectionTest, TheConflictLineShowsExactlyWhileTheDesktopRefusesTheShortcut) {
    // Has to come before the first render(), which builds the service: the refusal is then met on
    // the first attempt. 49 with 0x800 (2048) is the combination that the preset "opt_space"
    // stores.
    registry.markTaken(49, 0x800); // Alt+Space: the window manager's menu
    render(QStringLiteral("conflict"), QStringLiteral("dark-en"));
    auto& page = section();
    EXPECT_FALSE(service_->isRegistered().get());
    ASSERT_TRUE(card().conflictLine()->isVisibleTo(&page));
    EXPECT_EQ(card().conflictText()->text(), text("settings.general.shortcut.conflict"));
    EXPECT_TRUE(clippedTexts(page).isEmpty()) << clippedTexts(page).join(u'|').toStdString();
    // The refused combination stays in the record and on the caps.
    EXPECT_EQ(capTexts(card()), (QStringList{text("shortcut.modifier.alt"), text("shortcut.key.space")}));

    // A free preset takes: the line goes once the service has registered it.
    card().presetControl()->segmentButton(2)->click(); // Alt+N
    // The record is checked before settle() and the registration after it, because the click
    // writes at once while the service follows on the loop.
    EXPECT_EQ(settings.settings().globalShortcutKeyCode, 45u);
    settle();
    EXPECT_TRUE(service_->isRegistered().get());
    EXPECT_FALSE(card().conflictLine()->isVisibleTo(&page));

    // Refused again, then switched off: nothing registered, but no warning.
    registry.markTaken(49, 0x1800);
    // Ctrl and Alt together are 0x1000 + 0x800 = 0x1800, the pair marked just above, so this
    // preset is refused in its turn.
    card().presetControl()->segmentButton(3)->click(); // Ctrl+Alt+Space
    settle();
    EXPECT_TRUE(card().conflictLine()->isVisibleTo(&page));
    card().enableToggle()->click();
    settle();
    EXPECT_FALSE(settings.settings().enableGlobalShortcut);
    EXPECT_FALSE(card().shortcutBlock()->isVisibleTo(&page));
    EXPECT_FALSE(card().conflictLine()->isVisibleTo(&page));
    // Off means that nothing is held in the registry. The line depends on the switch as well as on
    // the registration, otherwise an idle service would look like a conflict.
    EXPECT_TRUE(registry.active().empty());

    // The longer Spanish warning fits too.
    settings.edit([](TavrinSettings& s) {
        // Goes back to Alt+Space, which is still marked as taken. The preset's name, the key code
        // and the modifiers are separate fields, so all of them are set together.
        s.enableGlobalShortcut = true;
        s.globalShortcutPreset = "opt_space";
        s.globalShortcutKeyCode = 49;
        s.globalShortcutModifiers = 0x800;
    });
    localization.setLanguage("es", false);
    delete section_;
    section_ = nullptr;
    // Builds a new service along with the page, which tries the refused combination again and so
    // brings the conflict back in Spanish.
    render(QStringLiteral("conflict"), QStringLiteral("dark-es"));
    EXPECT_TRUE(card().conflictLine()->isVisibleTo(&section()));
    EXPECT_TRUE(clippedTexts(section()).isEmpty()) << clippedTexts(section()).join(u'|').toStdString();
}

TEST_F(GeneralSettingsSectionTest, PresetsWriteAtOnceAndCustomListensUntilEscape) {
    auto& shortcut = card();
    // Segment, stored name, key code and modifiers. The modifiers are sums of 256 super, 512
    // shift, 2048 alt and 4096 control: 768 is super with shift, 6144 control with alt.
    const std::vector<std::tuple<int, const char*, std::uint32_t, std::uint32_t>> presets{
        {0, "opt_space", 49, 2048},
        {1, "cmd_shift_n", 45, 768},
        {2, "opt_n", 45, 2048},
        {3, "ctrl_opt_space", 49, 6144}};
    for (const auto& [segment, preset, keyCode, modifiers] : presets) {
        // No settle() in this loop: the record has to be complete as soon as the click returns.
        shortcut.presetControl()->segmentButton(static_cast<std::size_t>(segment))->click();
        EXPECT_EQ(settings.settings().globalShortcutPreset, preset);
        EXPECT_EQ(settings.settings().globalShortcutKeyCode, keyCode) << preset;
        EXPECT_EQ(settings.settings().globalShortcutModifiers, modifiers) << preset;
        EXPECT_FALSE(shortcut.isRecordingShortcut());
    }
    EXPECT_EQ(capTexts(shortcut), (QStringList{text("shortcut.modifier.control"),
                                               text("shortcut.modifier.alt"), text("shortcut.key.space")}));

    shortcut.presetControl()->segmentButton(4)->click(); // custom
    EXPECT_EQ(settings.settings().globalShortcutPreset, "custom");
    EXPECT_EQ(settings.settings().globalShortcutKeyCode, 49u) << "the combination in force stays";
    EXPECT_TRUE(shortcut.isRecordingShortcut());
    EXPECT_TRUE(shortcut.recorder()->isListening());
    EXPECT_EQ(shortcut.recordButton()->title(), text("settings.general.shortcut.listening"));

    // A fixed preset meanwhile keeps the recorder listening.
    shortcut.presetControl()->segmentButton(2)->click();
    EXPECT_TRUE(shortcut.isRecordingShortcut());
    // Back on custom with the recorder still listening. The combination is now the one the preset
    // between left behind, key 45 with 2048.
    shortcut.presetControl()->segmentButton(4)->click();

    press(shortcut.recordButton(), Qt::Key_Escape, Qt::NoModifier, kScanEscape);
    EXPECT_FALSE(shortcut.isRecordingShortcut());
    EXPECT_FALSE(shortcut.recorder()->isListening());
    EXPECT_EQ(shortcut.recordButton()->title(), text("settings.general.shortcut.record"));
    EXPECT_EQ(settings.settings().globalShortcutPreset, "custom");
    // Escape ends the recording without being recorded itself, and it undoes nothing: the record
    // keeps Alt+N from the preset and the name "custom".
    EXPECT_EQ(settings.settings().globalShortcutKeyCode, 45u);
    EXPECT_EQ(settings.settings().globalShortcutModifiers, 2048u);
    EXPECT_EQ(capTexts(shortcut), (QStringList{text("shortcut.modifier.alt"), QStringLiteral("N")}));
}

TEST_F(GeneralSettingsSectionTest, RecordingTakesTheKeysAndNoShortcutOfTheProgramFires) {
    // The program's own Ctrl+Q, as the hub's menu has it.
    int quits = 0;
    QAction quit(&host);
    quit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // An application-wide shortcut would fire wherever the focus is in the program, so it is a
    // strict check that the recorder keeps the keys for itself.
    quit.setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(&quit, &QAction::triggered, &host, [&] { ++quits; });
    host.addAction(&quit);
    render(QStringLiteral("general"), QStringLiteral("dark-en"));
    host.show();
    // Qt fires shortcuts only in an active window, and render() has hidden the host again. Without
    // the wait the first Ctrl+Q might do nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    auto& shortcut = card();
    QTest::keyClick(&host, Qt::Key_Q, Qt::ControlModifier);
    // The count of 1 is the baseline: only because the shortcut is known to work does an unchanged
    // count later mean that recording held it back.
    ASSERT_EQ(quits, 1) << "the shortcut works while nothing records";

    QTest::mouseClick(shortcut.recordButton(), Qt::LeftButton);
    ASSERT_TRUE(shortcut.isRecordingShortcut());
    EXPECT_TRUE(shortcut.recorder()->holdsKeyboard());
    EXPECT_TRUE(shortcut.recordOutline()->isVisibleTo(&host));
    const QImage recording = renderWidget(shortcut);
    saveViewImage(recording, QStringLiteral("ShortcutCard"), QStringLiteral("recording"));

    QTest::keyClick(&host, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits, 1) << "Ctrl+Q did not quit while recording";
    // Not shortcuts: recording goes on and the record is left alone.
    press(shortcut.recordButton(), Qt::Key_Shift, Qt::ShiftModifier, kScanShift);
    // Shift with a letter types a capital, so it is not accepted as a shortcut. The typed text
    // passed here is what sets it apart from Shift+F5 further down.
    press(shortcut.recordButton(), Qt::Key_A, Qt::ShiftModifier, kScanA, QStringLiteral("A"));
    // Without a modifier even a function key is passed over, and the recorder goes on listening.
    press(shortcut.recordButton(), Qt::Key_F5, Qt::NoModifier, kScanF5);
    EXPECT_TRUE(shortcut.isRecordingShortcut());
    EXPECT_EQ(settings.settings().globalShortcutPreset, "opt_space");

    // Shift+F5 types nothing: taken, by its place.
    press(shortcut.recordButton(), Qt::Key_F5, Qt::ShiftModifier, kScanF5);
    EXPECT_FALSE(shortcut.isRecordingShortcut());
    EXPECT_FALSE(shortcut.recorder()->isListening());
    EXPECT_FALSE(shortcut.recorder()->holdsKeyboard());
    EXPECT_EQ(settings.settings().globalShortcutKeyCode, 96u);
    // 0x200 is shift alone, which is enough here because the key itself types nothing.
    EXPECT_EQ(settings.settings().globalShortcutModifiers, 0x200u);
    EXPECT_EQ(settings.settings().globalShortcutPreset, "custom");
    // This key has no name of its own among the texts, so the cap shows the fallback text with the
    // number 96 in it.
    EXPECT_EQ(capTexts(shortcut),
              (QStringList{text("shortcut.modifier.shift"),
                           QString::fromStdString(loc("shortcuts.keyFallback", std::int64_t{96}))}));
    settle();
    // Reads the first active entry, so it relies on settle() having let the service register one.
    EXPECT_EQ(registry.active().begin()->second.keyCode, 96u) << "the service registered what was recorded";

    // Keys reach the program again.
    QTest::keyClick(&host, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits, 2);

    // A layout whose K prints another letter still records the K key's place.
    QTest::mouseClick(shortcut.recordButton(), Qt::LeftButton);
    // The event says Z, but its scan code is that of K. The result is key code 40 and a cap
    // reading "K": the place decides, not the letter.
    press(shortcut.recordButton(), Qt::Key_Z, Qt::ControlModifier | Qt::MetaModifier, kScanK);
    EXPECT_EQ(settings.settings().globalShortcutKeyCode, 40u);
    // Control 0x1000 and super 0x100 add up to 0x1100.
    EXPECT_EQ(settings.settings().globalShortcutModifiers, 0x1100u);
    EXPECT_EQ(capTexts(shortcut), (QStringList{text("shortcut.modifier.control"),
                                               text("shortcut.modifier.super"), QStringLiteral("K")}));
}

TEST_F(GeneralSettingsSectionTest, TheSwitchHidesTheShortcutButLeavesARecordingListening) {
    auto& shortcut = card();
    QTest::mouseClick(shortcut.recordButton(), Qt::LeftButton);
    shortcut.enableToggle()->click();
    EXPECT_FALSE(settings.settings().enableGlobalShortcut);
    EXPECT_FALSE(shortcut.shortcutBlock()->isVisibleTo(&section()));
    EXPECT_TRUE(shortcut.recorder()->isListening());
    // Sent to the host rather than to the record button, which is hidden by now: the recorder
    // still takes keys that arrive elsewhere in the window.
    press(&host, Qt::Key_K, Qt::AltModifier | Qt::MetaModifier, kScanK);
    // Alt 0x800 and super 0x100 make 0x900, written although the shortcut is switched off.
    EXPECT_EQ(settings.settings().globalShortcutModifiers, 0x900u);
    EXPECT_FALSE(shortcut.isRecordingShortcut());

    // The other switch and the screen picker write their one field.
    section().hudToggle()->click();
    EXPECT_FALSE(settings.settings().enableSystemHUD);
    // Still off: neither the finished recording nor the HUD switch turned the shortcut back on.
    EXPECT_FALSE(settings.settings().enableGlobalShortcut);
    section().screenPicker()->openMenu();
    QMenu* menu = section().screenPicker()->menu();
    ASSERT_NE(menu, nullptr);
    // Index 0 is the entry for the main screen, 1 the DELL and 2 the second screen.
    menu->actions().at(2)->trigger(); // HDMI-1
    // This screen has no identity, so the record holds its display number instead.
    EXPECT_EQ(settings.settings().selectedScreenUUID, "display_66");
    settle();
    // Asserted because the next line looks into the value. The active screen changes only once the
    // loop has run.
    ASSERT_TRUE(displayManager.activeScreenInfo().get());
    EXPECT_EQ(displayManager.activeScreenInfo().get()->localizedName, "HDMI-1");
}

TEST_F(GeneralSettingsSectionTest, OnScreenTheSwitchFadesTheShortcutOutAndBackIn) {
    render(QStringLiteral("general"), QStringLiteral("dark-en"));
    // The fade is seen only in a shown window, and render() has hidden the host again. In the
    // hidden page of the test before, the block goes at once.
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    auto& shortcut = card();

    QTest::mouseClick(shortcut.enableToggle(), Qt::LeftButton);
    EXPECT_FALSE(settings.settings().enableGlobalShortcut) << "written at once, faded after";
    EXPECT_TRUE(shortcut.isFading());
    // During the fade the block has to stay visible, or there would be nothing to see going out.
    EXPECT_TRUE(shortcut.shortcutBlock()->isVisible());
    // Moves the fake clock past the end of the fade, so the test does not wait in real time.
    loop.advance(2);
    QApplication::processEvents();
    EXPECT_FALSE(shortcut.isFading());
    EXPECT_FALSE(shortcut.shortcutBlock()->isVisible());
    EXPECT_EQ(shortcut.shortcutBlock()->graphicsEffect(), nullptr);

    QTest::mouseClick(shortcut.enableToggle(), Qt::LeftButton);
    EXPECT_TRUE(shortcut.shortcutBlock()->isVisible());
    // Coming back, the block is visible from the first moment but starts faint. An opacity of 1
    // here would mean that it had jumped in without a fade.
    EXPECT_LT(shortcut.blockOpacity(), 0.5);
    loop.advance(2);
    QApplication::processEvents();
    EXPECT_EQ(shortcut.blockOpacity(), 1.0);
    EXPECT_EQ(shortcut.shortcutBlock()->graphicsEffect(), nullptr) << "at rest, drawn without an effect";
}

TEST_F(GeneralSettingsSectionTest, ScreensComingAndGoingRebuildThePicker) {
    auto& page = section();
    settings.edit([](TavrinSettings& s) { s.selectedScreenUUID = "display_66"; });
    // The picker follows an outside edit at once, without settle().
    EXPECT_EQ(page.screenPicker()->shownTitle(), QStringLiteral("HDMI-1"));
    // A screen moved, the list the same: the picker stays as it is.
    QPointer<QWidget> picker = page.screenPicker();
    screens.notifyChange();
    settle();
    // The QPointer becomes null if its widget is deleted, so a new picker that happened to get the
    // same address could not pass for the old one.
    EXPECT_EQ(page.screenPicker(), picker.data());
    screens.setScreens({screenOf("DELL U2720Q", 64, "edid-DEL-A1", true, 0)});
    screens.notifyChange();
    settle();
    // What is left is the main-screen entry and the one screen.
    ASSERT_EQ(page.screenPicker()->options().size(), 2u);
    // The screen gone stays chosen in the record, and nothing shows as chosen.
    EXPECT_EQ(settings.settings().selectedScreenUUID, "display_66");
    // The choice is kept for the screen's return, but the picker does not pretend that another
    // entry was chosen.
    EXPECT_TRUE(page.screenPicker()->selectedTitle().isEmpty());
}

TEST_F(GeneralSettingsSectionTest, ALanguageChosenRebuildsThePageInIt) {
    // As the hub hosts its content.
    RebuildOnLanguageChange window(localization, [this]() -> std::unique_ptr<QWidget> {
        // The builder runs again for each rebuild, so the service is made only once; a new one
        // would pull it away from under the page still standing.
        if (!service_) {
            service_ = std::make_unique<GlobalShortcutService>(registry, settings, loop);
        }
        // Handed over without a parent: the window takes ownership, and the fixture's `host` and
        // `section_` play no part in this test.
        return std::make_unique<GeneralSettingsSection>(settings, displayManager, *service_, &localization);
    });
    ViewEnvironment::setTheme(&window, TavrinTheme::dark());
    auto* first = qobject_cast<GeneralSettingsSection*>(window.content());
    ASSERT_NE(first, nullptr);
    // Turns null when the page is deleted, which is how the test can tell afterwards. The plain
    // pointer `first` must not be used once settle() has run.
    QPointer<QWidget> old = first;
    first->languageControl()->segmentButton(1)->click(); // Español
    EXPECT_EQ(settings.settings().appLanguage, "es");
    EXPECT_EQ(localization.effectiveLanguage().get(), "es");
    // The language is already in force before this; the exchange of the page waits for the loop,
    // so the page is not destroyed inside its own button's click.
    settle();
    EXPECT_TRUE(old.isNull());
    auto* rebuilt = qobject_cast<GeneralSettingsSection*>(window.content());
    ASSERT_NE(rebuilt, nullptr);
    // findChild() returns the first header it meets, that of the language card, now titled in
    // Spanish.
    EXPECT_EQ(rebuilt->findChild<TavrinCardHeader*>()->title(), QStringLiteral("Idioma"));
    EXPECT_EQ(rebuilt->languageControl()->selection(), "es");
}

} // namespace
