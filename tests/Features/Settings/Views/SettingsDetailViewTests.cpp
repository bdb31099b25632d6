/*
 * Builds one settings pane at a time inside a host widget and checks the texts it shows, their
 * order, the size of its column and the line that warns of a taken shortcut. The fixture joins the
 * program's own services to fakes for screens, hot keys, pasteboard and locale, and to a run loop
 * that is turned by hand. Tests go through show(), which starts the shortcut service if need be,
 * replaces the last pane and turns the loop and Qt's events before the widget tree is read. A test
 * that wants the default shortcut taken has to call startShortcut(true) before show().
 */
#include "Features/Settings/Views/SettingsDetailView.h"

#include "Core/Architecture/TavrinBranding.h"
#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/DisplayManager.h"
#include "Core/SystemServices/GlobalShortcutService.h"
#include "Features/Settings/SettingsCategory.h"
#include "Features/Settings/Views/Sections/ShortcutCard.h"
#include "Features/Settings/Views/SettingsViewChecks.h"
#include "Platform/Testing/FakeHotKeyRegistry.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/FakeScreens.h"
#include "Platform/Testing/FakeSystemLocale.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinFootnote.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin::testing;
using settingsviewtest::comesBefore;
using settingsviewtest::textsInOrder;

namespace {

// The pane in the narrowest hub: 800 of window less the 224 of the sidebar.
constexpr int kPaneWidth = 800 - 224;
constexpr int kPaneHeight = 620;

platform::ScreenDescription screen() {
    platform::ScreenDescription d;
    d.localizedName = "DELL U2720Q";
    d.displayNumber = 64;
    d.displayUUID = "edid-DEL-A1";
    d.frame = {0, 0, 1920, 1080};
    d.isPrimary = true;
    return d;
}

class SettingsDetailViewTest : public ::testing::Test {
protected:
    // The fake gets its screen before the refresh, so that the display manager finds one when it
    // looks.
    SettingsDetailViewTest() {
        ViewEnvironment::setIsWindow(&host, true);
        localization.setLanguage("en", false);
        screens.setScreens({screen()});
        displayManager.refreshScreens();
    }
    // The pane goes before any member does, while the services it was built on still live.
    // Deleting a child takes it off its parent, so host does not delete it again, and a test that
    // never called show() deletes null, which does nothing.
    ~SettingsDetailViewTest() override { delete pane_; }

    // The shortcut service as the program starts it, with the default
    // shortcut free or held by another program.
    void startShortcut(bool defaultTaken) {
        // Marked before the service exists, so that its first attempt to register already meets
        // the refusal.
        if (defaultTaken) {
            registry.markTaken(GlobalShortcutService::kSpaceKeyCode, GlobalShortcutService::kOptionMask);
        }
        service_ = std::make_unique<GlobalShortcutService>(registry, settings, loop);
        shortcutShared_ = GlobalShortcutService::install(*service_);
        // Runs what starting has queued on the loop, so that a caller can read isRegistered() as
        // soon as this returns.
        loop.runPending();
    }

    // Returns the new pane, shown and settled. The reference from an earlier call dangles from
    // then on, so loops take a new one each round. Settings and services are kept between calls,
    // and only the pane is made anew.
    SettingsDetailView& show(SettingsCategory category, const TavrinTheme& theme, const char* language,
                             int width = kPaneWidth, int height = kPaneHeight) {
        // Only a fallback: a service the test has started itself keeps its state, such as a
        // refused default.
        if (!service_) {
            startShortcut(false);
        }
        delete pane_;
        // Language and theme are set before the pane is built, so its first layout already uses
        // them.
        localization.setLanguage(language, false);
        ViewEnvironment::setTheme(&host, theme);
        pane_ = new SettingsDetailView(category, settings, displayManager, branding,
                                       {pasteboard, localization}, &host);
        // The host has no layout of its own here, so the pane is placed by hand over its full
        // size.
        host.resize(width, height);
        pane_->setGeometry(0, 0, width, height);
        pane_->show();
        host.show();
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this
        // function has to return a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        // Nested cards hear of what their rows measure over a few turns.
        for (int turn = 0; turn < 6; ++turn) {
            // The two queues are separate, and work in one can lead to work in the other, so they
            // take turns.
            loop.runPending();
            QApplication::processEvents();
        }
        return *pane_;
    }

    // The page's whole column, scrolled content included, as the user sees
    // it scrolled through.
    QImage render(SettingsDetailView& pane, const QString& state, const QString& appearance) {
        // Without a column of this name the pane itself is drawn.
        QWidget* content = pane.findChild<QWidget*>(QStringLiteral("settingsColumn"));
        QWidget* shown = content != nullptr ? content->parentWidget() : &pane;
        const QImage image = renderWidget(*shown, shown->size());
        saveViewImage(image, QStringLiteral("SettingsDetailView"), state, appearance);
        return image;
    }

    // Looks the key up in the current language, so a test has to call it after show() has set the
    // language of its case.
    static std::string text(std::string_view key) { return loc(key); }

    // What the pane scrolls, all of it: what lies below the pane's edge is
    // scrolled to, not cut.
    static QWidget* scrolled(SettingsDetailView& pane) {
        auto* scroll = pane.findChild<QScrollArea*>();
        return scroll != nullptr ? scroll->widget() : nullptr;
    }

    // The order of these members matters. The application has to exist before host, as Qt allows
    // no widget without one, and each service comes after the loop, settings and fakes it is
    // given. Destruction runs backwards, so each goes before what it refers to.
    QApplication& app = qtTestApp();
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    InMemorySettings settings;
    LocalizationManager localization{settings,
                                     std::make_shared<platform::testing::FakeSystemLocale>(
                                         std::vector<std::string>{"en-US"}, platform::Locale("en_US")),
                                     nullptr, nullptr, true};
    Installation localizationShared = LocalizationManager::install(localization);
    platform::testing::FakeScreens screens;
    DisplayManager displayManager{screens, settings, loop};
    Installation displaysShared = DisplayManager::install(displayManager);
    platform::testing::FakeHotKeyRegistry registry;
    // Empty until startShortcut() runs, because the registry has to be prepared first.
    std::unique_ptr<GlobalShortcutService> service_;
    // Declared after service_, so the installation is released before the service it points to.
    Installation shortcutShared_;
    platform::testing::FakePasteboard pasteboard;
    TavrinBranding branding{
        TavrinInfoDictionary({{TavrinBranding::kVersionKey, "2.4.1"}, {TavrinBranding::kBuildKey, "311"}})};
    QWidget host;
    // A child of host; show() and the destructor delete it earlier.
    SettingsDetailView* pane_ = nullptr;
};

// The two cases differ in category, theme and language at once, so two renders cover dark and
// light, English and Spanish.
TEST_F(SettingsDetailViewTest, GeneralAndAppearanceStandUnderTheirHeaderAboveTheLiveNote) {
    struct Case {
        SettingsCategory category;
        const char* state;
        const TavrinTheme* theme;
        const char* appearance;
        const char* language;
        const char* firstCardTitle;
    };
    for (const Case& c : {Case{SettingsCategory::general, "general", &TavrinTheme::dark(), "dark", "en",
                               "settings.general.language.title"},
                          Case{SettingsCategory::appearance, "appearance", &TavrinTheme::light(), "light",
                               "es", "settings.appearance.style.title"}}) {
        const std::string where = std::string(c.state) + " " + c.language;
        SettingsDetailView& pane = show(c.category, *c.theme, c.language);
        const auto texts = textsInOrder(&pane);
        // Ends the test before texts[0], texts[1] and back() read past a short list. Four is the
        // title, the description, a card title and the note.
        ASSERT_GE(texts.size(), 4u) << where;
        EXPECT_EQ(texts[0], SettingsCategories::localizedTitle(c.category)) << where;
        EXPECT_EQ(texts[1], SettingsCategories::localizedDescription(c.category)) << where;
        // Also fails when the card's title is missing, since comesBefore() needs both texts
        // present.
        EXPECT_TRUE(comesBefore(texts, texts[1], text(c.firstCardTitle))) << where;
        EXPECT_EQ(texts.back(), text("settings.footer.live")) << where << ": the note closes the page";
        // One scrolling column without indicators.
        auto* scroll = pane.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr) << where;
        EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << where;
        EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << where;
        ASSERT_NE(scrolled(pane), nullptr);
        settingsviewtest::expectNoClippedText(scrolled(pane), where);
        render(pane, QString::fromLatin1(c.state),
               QString::fromLatin1(c.appearance) + QStringLiteral("-") + QString::fromLatin1(c.language));
    }
}

TEST_F(SettingsDetailViewTest, AboutBringsItsOwnLayoutWithoutTheHeaderOrTheNote) {
    for (const char* language : {"en", "es"}) {
        // Tall enough that its column shows whole without scrolling.
        SettingsDetailView& pane =
            show(SettingsCategory::about, TavrinTheme::dark(), language, kPaneWidth, 1000);
        // findChild() finds hidden widgets too, so these two checks mean that the title and the
        // note were not built at all. The counts below look for the visible words under whatever
        // widget might carry them.
        EXPECT_EQ(pane.findChild<PlainTextBlock*>(QStringLiteral("settingsTitle")), nullptr);
        EXPECT_EQ(pane.findChild<TavrinFootnote*>(QStringLiteral("settingsFooter")), nullptr);
        const auto texts = textsInOrder(&pane);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), text("settings.footer.live")), 0) << language;
        EXPECT_EQ(std::count(texts.begin(), texts.end(),
                             SettingsCategories::localizedDescription(SettingsCategory::about)),
                  0)
            << language;
        settingsviewtest::expectNoClippedText(&pane, std::string("about ") + language);
        // Both languages are checked, but only the English image is saved.
        if (std::string_view(language) == "en") {
            saveViewImage(renderWidget(pane, pane.size()), QStringLiteral("SettingsDetailView"),
                          QStringLiteral("about"), QStringLiteral("dark-en"));
        }
    }
}

// The general page warns exactly while the desktop refuses the shortcut.
TEST_F(SettingsDetailViewTest, TheConflictLineShowsOnAFirstRunWhoseShortcutIsTaken) {
    // Has to precede show(), which would otherwise start the service with the default free.
    startShortcut(true);
    ASSERT_FALSE(service_->isRegistered().get());
    SettingsDetailView& pane = show(SettingsCategory::general, TavrinTheme::dark(), "en");
    auto texts = textsInOrder(&pane);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), text("settings.general.shortcut.conflict")), 1);
    render(pane, QStringLiteral("general-conflict"), QStringLiteral("en"));

    // The user picks a free preset: the line goes once the desktop takes it.
    auto* card = pane.findChild<ShortcutCard*>();
    ASSERT_NE(card, nullptr);
    // Only the default was marked as taken in the fake registry, so this preset can be registered.
    QAbstractButton* ctrlAltSpace = card->presetControl()->segmentButton(3);
    QTest::mouseClick(ctrlAltSpace, Qt::LeftButton, {}, ctrlAltSpace->rect().center());
    // The pane is not rebuilt here: the same page has to follow the new registration within these
    // turns.
    for (int turn = 0; turn < 4; ++turn) {
        loop.runPending();
        QApplication::processEvents();
    }
    ASSERT_TRUE(service_->isRegistered().get());
    // The earlier list is a snapshot from before the click, so the texts are read again.
    texts = textsInOrder(&pane);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), text("settings.general.shortcut.conflict")), 0);
}

// The column fills the pane up to its widest, then stays at the leading edge.
TEST_F(SettingsDetailViewTest, AWidePaneKeepsItsColumnAtTheLeadingEdge) {
    // The narrow pane is 576 wide and its column 576 - 56 = 520, a margin of 28 on each side. At
    // 1500 the same margins would leave 1444, but the column stops at 1180.
    for (const auto& [width, columnWidth] : {std::pair{kPaneWidth, kPaneWidth - 56}, std::pair{1500, 1180}}) {
        SettingsDetailView& pane = show(SettingsCategory::general, TavrinTheme::dark(), "en", width);
        QWidget* column = pane.findChild<QWidget*>(QStringLiteral("settingsColumn"));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->width(), columnWidth) << width;
        // Tells leading from centred: in the wide pane a centred column would start at (1500 -
        // 1180) / 2 = 160.
        EXPECT_EQ(column->mapTo(&pane, QPoint()).x(), 28) << width;
    }
}

} // namespace
