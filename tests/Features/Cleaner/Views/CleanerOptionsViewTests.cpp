#include "Features/Cleaner/Views/CleanerOptionsView.h"

#include "CleanerPageStage.h"
#include "Core/Localization/Loc.h"
#include "Core/Modules/InMemoryModuleLayoutStore.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/ModuleTestSupport.h"
#include "Features/Settings/Views/ZodizModuleVisibilityCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/Views/ExcludedPathsTableView.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace cleanerpagetest;
using namespace tavrin::testing;

namespace {

constexpr QSize kTab{800, 600};

class CleanerOptionsViewTest : public ::testing::Test {
protected:
    // Zodiz is among the active modules, which is why the visibility card's toggle is expected to
    // be on in the first test.
    CleanerOptionsViewTest()
        : registry(std::make_shared<InMemoryModuleLayoutStore>(
                       layoutWithActive({TavrinModuleID::zodiz, TavrinModuleID::cleaner})),
                   [] { return ModuleLayoutMigration::newUserLayout(); }) {
        for (const auto id : TavrinModuleIDs::allCases) {
            registry.registerModule(std::make_shared<RecordingModule>(id, journal));
        }
        writes_ = stage.settings.settingsPublisher().subscribeChanges([this](const auto&) { ++writes; });
    }

    // The tab in the hub-like host, shown, with a chooser that answers what
    // the test queued (none: the user cancelled).
    CleanerOptionsView& tab(DiskCleanerService* cleaner) {
        auto* view = new CleanerOptionsView(
            stage.settings, registry, cleaner,
            [this](QWidget*) {
                // Read at the click and not when the tab is built, so a test can change the answer
                // between clicks. The answer stays in place until it is replaced.
                ++choices;
                return chosen;
            },
            &stage.host);
        // A widget takes a new layout only when it has none, so the one from an earlier call has
        // to go first. Deleting a layout leaves its widgets alive, and on the first call this
        // deletes null, which does nothing.
        delete stage.host.layout();
        auto* layout = new QVBoxLayout(&stage.host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        stage.host.resize(kTab);
        stage.host.show();
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&stage.host));
        stage.settle();
        return *view;
    }
    CleanerOptionsView& tab() { return tab(&stage.cleaner); }

    void scan() {
        stage.seedHome();
        // This only queues the work; the finds are there once settle() has run it.
        stage.cleaner.scanForCleanableItems();
        stage.settle();
        // Without finds to begin with, a later check that they were dropped would pass for no
        // reason.
        ASSERT_FALSE(stage.cleaner.foundItems().get().empty());
    }
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    const std::vector<std::string>& excluded() { return stage.settings.settings().excludedSearchPaths; }
    void exclude(std::vector<std::string> paths) {
        stage.settings.edit([&](TavrinSettings& s) { s.excludedSearchPaths = std::move(paths); });
        // The edit above was counted as well; from here on only the view's own writes count.
        writes = 0;
    }

    CleanerPageStage stage;
    Journal journal;
    ModuleRegistry registry;
    std::optional<std::vector<fs::path>> chosen;
    int choices = 0;
    int writes = 0;

private:
    // Declared last and so destroyed first: the subscription ends before the counter and the
    // settings it refers to are gone.
    platform::Subscription writes_;
};

TEST_F(CleanerOptionsViewTest, TheControlsFollowTheRecord) {
    auto& view = tab();
    EXPECT_EQ(view.sizeControl()->selectedIndex(), 1U);
    EXPECT_EQ(view.sizeControl()->segments()[1].title, "100 MB");
    EXPECT_FALSE(view.developerToggle()->isOn());
    EXPECT_EQ(view.developerToggle()->label(), loc("cleanerWindow.developerMode"));
    EXPECT_TRUE(view.visibilityCard()->toggle()->isOn());
    EXPECT_EQ(view.excludedList()->content(), ExcludedPathsList::Content::emptyBox);

    stage.settings.edit([](TavrinSettings& s) {
        s.minLargeFileSizeMB = 75;
        s.cleanerDeveloperMode = true;
        s.excludedSearchPaths = {"/srv/keep"};
    });
    // 75 lies between the offered 50 and 100, and no segment is selected rather than the nearest
    // one.
    EXPECT_EQ(view.sizeControl()->selectedIndex(), std::nullopt);
    EXPECT_TRUE(view.developerToggle()->isOn());
    EXPECT_EQ(view.excludedList()->shownPaths(), (std::vector<std::string>{"/srv/keep"}));
}

TEST_F(CleanerOptionsViewTest, ASizeWritesAndDropsTheFindsOnlyWhenItChanges) {
    auto& view = tab();
    scan();
    const auto found = stage.cleaner.foundItems().get().size();

    // Segment 1, 100 MB, is already selected, so the click neither writes nor throws away a scan
    // that still fits the settings.
    click(view.sizeControl()->segmentButton(1));
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(stage.cleaner.foundItems().get().size(), found);

    // A copy in which only the size is changed below; comparing whole records shows that the click
    // touched nothing else.
    auto before = stage.settings.settings();
    click(view.sizeControl()->segmentButton(2));
    EXPECT_EQ(writes, 1);
    before.minLargeFileSizeMB = 250;
    EXPECT_EQ(stage.settings.settings(), before);
    EXPECT_TRUE(stage.cleaner.foundItems().get().empty());
    EXPECT_EQ(view.sizeControl()->selectedIndex(), 2U);
    // Past the thumb's slide.
    stage.loop.advance(1);
    stage.settle();
    saveViewImage(renderWidget(stage.host, kTab), QStringLiteral("CleanerOptionsView"),
                  QStringLiteral("250MB"));

    // A size no segment offers is replaced by the one picked.
    stage.settings.edit([](TavrinSettings& s) { s.minLargeFileSizeMB = 75; });
    writes = 0;
    click(view.sizeControl()->segmentButton(0));
    // With 75 stored no segment was selected, so picking the first one counts as a change.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(stage.settings.settings().minLargeFileSizeMB, 50);
}

TEST_F(CleanerOptionsViewTest, TheDeveloperSwitchWritesAndDropsTheFindsOnEachFlip) {
    auto& view = tab();
    for (const bool on : {true, false}) {
        // Each flip empties the finds, so every round needs a scan of its own for the check below
        // to mean something.
        scan();
        click(view.developerToggle());
        EXPECT_EQ(writes, 1) << on;
        EXPECT_EQ(stage.settings.settings().cleanerDeveloperMode, on);
        EXPECT_TRUE(stage.cleaner.foundItems().get().empty());
        writes = 0;
    }
}

TEST_F(CleanerOptionsViewTest, WithoutACleanerTheChoicesAreStillWritten) {
    // With no service there are no finds to drop, and the two clicks must still make one write
    // each.
    auto& view = tab(nullptr);
    click(view.developerToggle());
    click(view.sizeControl()->segmentButton(3));
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(stage.settings.settings().cleanerDeveloperMode);
    EXPECT_EQ(stage.settings.settings().minLargeFileSizeMB, 500);
}

TEST_F(CleanerOptionsViewTest, ChosenFoldersAreAppendedOnceInOrder) {
    const auto a = stage.home / "a";
    const auto b = stage.home / "b";
    const auto c = stage.home / "c";
    for (const auto& folder : {a, b, c}) {
        fs::create_directories(folder);
    }
    // b is stored beforehand, so choosing a, b and c must leave it in first place and append the
    // other two, giving b, a, c in a single write.
    exclude({b.string()});
    auto& view = tab();

    chosen = std::vector<fs::path>{a, b, c};
    click(view.excludeButton());
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(excluded(), (std::vector<std::string>{b.string(), a.string(), c.string()}));

    // The same folder again, through another spelling too: written, nothing added.
    chosen = std::vector<fs::path>{a, stage.home / "c/../a/"};
    click(view.excludeButton());
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(excluded().size(), 3U);
    EXPECT_EQ(view.excludedList()->shownPaths(), excluded());

    chosen = std::nullopt;
    click(view.excludeButton());
    // Cancelling counts as a third call of the chooser but writes nothing.
    EXPECT_EQ(choices, 3);
    EXPECT_EQ(writes, 2);
}

TEST_F(CleanerOptionsViewTest, AFolderIsStoredWhereItsLinksLead) {
    const auto target = stage.home / "Projects";
    const auto link = stage.home / "work";
    fs::create_directories(target);
    fs::create_directory_symlink(target, link);
    auto& view = tab();

    // The link is resolved before it is stored. Comparing plain strings works because the stage
    // builds home on a canonical path, so no other link is left to resolve in it.
    chosen = std::vector<fs::path>{link};
    click(view.excludeButton());
    EXPECT_EQ(excluded(), (std::vector<std::string>{target.string()}));
    // Both spellings lead to Projects, which is already in the list.
    chosen = std::vector<fs::path>{target, link / "."};
    click(view.excludeButton());
    EXPECT_EQ(excluded(), (std::vector<std::string>{target.string()}));

    // One stored through the link still counts as the folder.
    exclude({link.string()});
    // The first folder matches the stored link and is not added again, and the link keeps its
    // spelling. The second becomes Projects/later: the link is followed and "gone/.." cancels out,
    // although neither folder exists. The relative path is left out.
    chosen = std::vector<fs::path>{target, link / "gone/../later/", fs::path("relative")};
    click(view.excludeButton());
    EXPECT_EQ(excluded(), (std::vector<std::string>{link.string(), (target / "later").string()}));
}

TEST_F(CleanerOptionsViewTest, RemovingAFolderWritesTheList) {
    exclude({"/srv/one", "/srv/two"});
    auto& view = tab();
    click(view.excludedList()->removeButton(0));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(excluded(), (std::vector<std::string>{"/srv/two"}));
}

TEST_F(CleanerOptionsViewTest, TheTabFitsTheWindowInBothLanguages) {
    exclude({(stage.home / "Projects").string(), (stage.home / "Videos/Raw footage").string()});
    for (const char* language : {"en", "es"}) {
        // Set before the tab is built, so the view is created with its texts in this language.
        stage.texts.localization->setLanguage(language, false);
        auto& view = tab();
        EXPECT_LE(view.minimumSizeHint().width(), kTab.width()) << language;
        // The height the whole layout needs at a width of 800 must fit in 600, or the tab would be
        // cut off at the bottom.
        EXPECT_LE(view.layout()->totalHeightForWidth(kTab.width()), kTab.height()) << language;
        // Three quarters of 800 is 600, so the list has to be wider than that.
        EXPECT_GT(view.excludedList()->width(), kTab.width() * 3 / 4) << language;
        for (auto* header : view.findChildren<TavrinCardHeader*>()) {
            EXPECT_GT(header->width(), 0) << language;
            // The height a header needs at the width it was given must not exceed the height it
            // got, or a longer translation would be clipped where it wraps.
            EXPECT_LE(header->heightForWidth(header->width()), header->height()) << language;
        }
        if (std::string(language) == "es") {
            saveViewImage(renderWidget(stage.host, kTab), QStringLiteral("CleanerOptionsView"),
                          QStringLiteral("spanish"));
        }
        // The host would otherwise keep this tab as a child beside the next one, since tab()
        // replaces only the layout.
        delete &view;
    }
}

} // namespace
