/*
 * Checks the settings section of single module pages against a settings record, a module registry
 * and a workspace made for the test. Each make() builds a fresh section in one host window and
 * sizes the window to it. Clicks go in through the controls, and their effect is read back from
 * the record or the registry, with a counter telling how often the record was published. Changes
 * also run the other way, from the record or the registry into the controls. Time is virtual, so
 * settle() has to run before layouts and animated states are read.
 */
#include "Features/Settings/Views/Sections/ZodizModuleSettingsSection.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Views/ClipboardExcludedAppsView.h"
#include "Features/MainWindow/HubTestRegistry.h"
#include "Features/Settings/Views/SettingsViewChecks.h"
#include "Features/Settings/Views/ZodizModuleVisibilityCard.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinFootnote.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/EnglishTexts.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace tavrin::testing;
using namespace settingsviewtest;
using M = TavrinModuleID;
using Pages = std::vector<std::string>;

// The room a module page's options column gives the section.
constexpr int kColumn = 520;
// Every page is laid out at both widths, since a text that fits in one column may wrap or be cut
// in the other.
constexpr int kWideColumn = 830;

class ZodizModuleSettingsSectionTest : public ::testing::Test {
protected:
    // The theme and the window role are set on the host before any section exists, so each section
    // finds them when it joins the window. The subscription counts every change of the record,
    // including those a test makes itself through edit().
    ZodizModuleSettingsSectionTest() {
        ViewEnvironment::setTheme(&host, TavrinTheme::dark());
        ViewEnvironment::setIsWindow(&host, true);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        published = texts.settings.settingsPublisher().subscribeChanges([this](const auto&) { ++writes; });
    }

    // Replaces the section of the previous call, so references and control pointers taken from
    // that one are dead afterwards. The first call deletes a null pointer, which does nothing.
    ZodizModuleSettingsSection& make(ZodizPage page, int width = kColumn) {
        delete section;
        section = new ZodizModuleSettingsSection(texts.settings, hub.registry, workspace, page);
        host.layout()->addWidget(section);
        // A first guess at the height, at least 200, is needed to show the window and let the
        // layout settle at this width.
        host.resize(width, std::max(section->sizeHint().height(), 200));
        host.show();
        settle();
        // Wrapped texts need a height that depends on the width, known only now. heightForWidth()
        // gives -1 for a layout without such a rule, and the size hint then wins.
        host.resize(width, std::max(host.heightForWidth(width), section->sizeHint().height()));
        settle();
        return *section;
    }
    // One step of a whole virtual second finishes the animations, and the event pass delivers what
    // they and the layout queued.
    void settle() {
        loop.advance(1);
        QApplication::processEvents();
    }
    // A null widget ends only this helper, not the test that called it, though the failure is
    // still recorded.
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
    // Walks the shown texts in their order on the page and keeps those that are a card header's
    // title. The result thus follows what the user sees from top to bottom, where findChildren()
    // alone would follow the object tree.
    std::vector<std::string> headerTitles() const {
        std::vector<std::string> titles;
        const auto shown = textsInOrder(section);
        for (const auto& text : shown) {
            for (const auto* header : section->findChildren<TavrinCardHeader*>()) {
                if (header->title().toStdString() == text) {
                    titles.push_back(text);
                }
            }
        }
        return titles;
    }
    // Gives a reference to the live record, so a test that needs the state before a click must
    // copy it first.
    const TavrinSettings& record() const { return texts.settings.settings(); }

    QApplication& app = qtTestApp();
    EnglishTexts texts;
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    // The modules that are switched on. The system monitor's is left out, which the visibility
    // test relies on.
    HubTestRegistry hub{{M::zodiz, M::tray, M::clipboard, M::focus}};
    platform::testing::FakeWorkspace workspace;
    // Owns the section through its layout. Declared after the texts, registry and workspace, so it
    // is destroyed before them and the section never outlives what it refers to.
    QWidget host;
    ZodizModuleSettingsSection* section = nullptr;
    int writes = 0;
    // Declared last so that it ends first, before the counter its callback writes to and the
    // settings it listens to.
    platform::Subscription published;
};

TEST_F(ZodizModuleSettingsSectionTest, EachPageShowsItsCardsUnderTheVisibilityCardAndFits) {
    struct Row {
        ZodizPage page;
        const char* render; // the module whose page shows it
        std::vector<std::string> titleKeys;
        const char* hintKey;
    };
    const std::string show = "settings.zodizModule.show.title";
    // A null render name skips the image, and a null hint key means the page must have no hint
    // line at all. The visibility card comes first on every page.
    const Row rows[] = {
        {ZodizPage::music, "notch", {show, "settings.modules.music.marquee"}, nullptr},
        {ZodizPage::fileShelf, "tray", {show}, "settings.modules.fileShelf.quickLookHint"},
        {ZodizPage::text,
         "clipboard",
         {show, "clipboard.retention.title", "settings.modules.clipboard.images.title",
          "clipboard.excludedApps.title"},
         nullptr},
        {ZodizPage::systemMonitor, "monitor", {show}, "settings.modules.perf.hint"},
        {ZodizPage::cleaner, nullptr, {show}, nullptr},
        {ZodizPage::pomodoro, nullptr, {show}, nullptr},
    };
    for (const char* language : {"en", "es"}) {
        texts.localization->setLanguage(language, false);
        for (const auto& row : rows) {
            // This reference holds only until the next make() further down the loop body, so
            // everything read from the view comes before it.
            auto& view = make(row.page);
            const std::string where = std::string(pageKey(row.page)) + "-" + language;
            std::vector<std::string> expected;
            for (const auto& key : row.titleKeys) {
                expected.push_back(loc(key));
            }
            // Comparing whole lists catches a missing card, an extra one and a wrong order alike.
            EXPECT_EQ(headerTitles(), expected) << where;
            if (row.hintKey != nullptr) {
                ASSERT_NE(view.hintLine(), nullptr) << where;
                EXPECT_EQ(view.hintLine()->text().toStdString(), loc(row.hintKey));
                EXPECT_EQ(view.hintLine()->textBlock()->color(),
                          ViewEnvironment::theme(view.hintLine()).textSecondary());
                // A line of its own under the card, not a card.
                EXPECT_GT(view.hintLine()->y(), view.visibilityCard()->geometry().bottom());
            } else {
                EXPECT_EQ(view.hintLine(), nullptr) << where;
            }
            expectNoClippedText(&host, where);
            // The column of a hub window at its usual size.
            make(row.page, kWideColumn);
            expectNoClippedText(&host, where + "-wide");
            // Back to the normal column, so the saved image has the usual width and not the wide
            // one.
            make(row.page);
            if (row.render != nullptr) {
                const auto image = renderWidget(host);
                const QString name = QString::fromLatin1(row.render);
                // English images carry the page's name alone, while the other language is added as
                // a suffix so that it doesn't overwrite them.
                EXPECT_FALSE((std::string(language) == "en"
                                  ? saveViewImage(image, QStringLiteral("ZodizModuleSettingsSection"), name)
                                  : saveViewImage(image, QStringLiteral("ZodizModuleSettingsSection"), name,
                                                  QString::fromLatin1(language)))
                                 .isEmpty());
            }
        }
    }
}

TEST_F(ZodizModuleSettingsSectionTest, AClickOnAnOptionWritesTheWholeRecordEveryTime) {
    auto& music = make(ZodizPage::music);
    ASSERT_NE(music.marqueeControl(), nullptr);
    EXPECT_EQ(music.marqueeControl()->selectedIndex(), 1U) << "2.5 s by default";
    // The picker keeps its own width.
    EXPECT_LT(music.marqueeControl()->width(), kColumn / 2);
    // A copy and not a reference, taken before the click. Changing one field in it and comparing
    // the whole record shows that the click touched nothing else.
    auto expected = record();
    click(music.marqueeControl()->segmentButton(2));
    expected.marqueeHoldDelay = 4.0;
    EXPECT_EQ(record(), expected);
    EXPECT_EQ(writes, 1);
    click(music.marqueeControl()->segmentButton(2));
    EXPECT_EQ(writes, 2) << "the chosen option saves again";

    texts.settings.edit([](TavrinSettings& s) { s.clipboardRetentionDays = 7; });
    auto& text = make(ZodizPage::text);
    EXPECT_EQ(text.retentionControl()->selectedIndex(), 2U);
    // The edit that set 7 days was counted too, so the counter starts over to cover just the two
    // clicks below.
    writes = 0;
    click(text.retentionControl()->segmentButton(0));
    EXPECT_EQ(record().clipboardRetentionDays, 0);
    click(text.imagesToggle());
    EXPECT_TRUE(record().clipboardSaveImages);
    EXPECT_EQ(writes, 2);
    // What changes elsewhere shows at once.
    texts.settings.edit([](TavrinSettings& s) {
        s.clipboardSaveImages = false;
        s.clipboardRetentionDays = 30;
        s.clipboardExcludedBundleIDs = {"org.example.Editor"};
    });
    // Read without settle(), because the controls must follow the record as soon as it changes.
    EXPECT_FALSE(text.imagesToggle()->isOn());
    EXPECT_EQ(text.retentionControl()->selectedIndex(), 3U);
    EXPECT_EQ(text.excludedApps()->shownIDs(), Pages{"org.example.Editor"});
    // A stored delay that no option offers chooses none.
    texts.settings.edit([](TavrinSettings& s) { s.marqueeHoldDelay = 3; });
    // The delay of 3 lies between the offered 2.5 and 4.0 and is not rounded to either; the
    // control shows no choice.
    EXPECT_EQ(make(ZodizPage::music).marqueeControl()->selectedIndex(), std::nullopt);
}

TEST_F(ZodizModuleSettingsSectionTest, TheVisibilitySwitchFollowsTheNotchAndThePagesModule) {
    // The monitor is off: its page reads off; switching it on clears its key
    // but it still reads off.
    hub.registry.setPageVisible("systemMonitor", false);
    auto& monitor = make(ZodizPage::systemMonitor);
    auto* toggle = monitor.visibilityCard()->toggle();
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isOn());
    // The click removes the page from the hidden list, but the module behind it is still off. The
    // switch reads on only when the notch and the module are on and the page isn't hidden.
    click(toggle);
    EXPECT_EQ(hub.registry.layout().hiddenZodizPages, Pages{});
    EXPECT_FALSE(toggle->isOn());

    auto& shelf = make(ZodizPage::fileShelf);
    toggle = shelf.visibilityCard()->toggle();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(shelf.visibilityCard()->header()->subtitle().toStdString(),
              loc("settings.zodizModule.show.subtitle", localizedTitle(ZodizPage::fileShelf)));
    // Here the module is on, so the same click works in the other direction: the page's key enters
    // the hidden list and the switch turns off.
    click(toggle);
    EXPECT_EQ(hub.registry.layout().hiddenZodizPages, Pages{"fileShelf"});
    EXPECT_FALSE(toggle->isOn());

    // With the notch off the switch reads off and takes no click.
    hub.registry.setActive(M::zodiz, false);
    settle();
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(shelf.visibilityCard()->header()->subtitle().toStdString(),
              loc("settings.zodizModule.show.zodizOff"));
    // The list keeps the key stored by the earlier click. Had the disabled switch reacted, the key
    // would have been removed.
    click(toggle);
    EXPECT_EQ(hub.registry.layout().hiddenZodizPages, Pages{"fileShelf"});
}

} // namespace
