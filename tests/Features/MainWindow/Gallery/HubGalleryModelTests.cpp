/*
 * Checks the state behind the module gallery: the selected row, the search and category filter,
 * and the pending question before a module is switched off. Switching on goes straight to the
 * registry and may present an introduction, while switching off waits in the model until it is
 * confirmed or cancelled. The tests drive the model and then read the registry, the presenter and
 * the store, which it shares with them. Counts, column width and status line are checked as rules
 * of their own.
 */
#include "Features/MainWindow/Gallery/HubGalleryModel.h"

#include "Core/Localization/Loc.h"
#include "Features/MainWindow/Gallery/GalleryRegistry.h"
#include "Features/MainWindow/HubIntroPresenter.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using ID = TavrinModuleID;
using tavrin::testing::GalleryRegistry;

// The notch is selected even though no module is on, so the detail side has something to show from
// the start. The title is empty while no question is pending.
TEST(HubGalleryModel, StartsOnTheNotchWithNoFilterAndNothingPending) {
    GalleryRegistry stage({});
    HubIntroPresenter presenter;
    const HubGalleryModel model(stage.registry, &presenter);
    EXPECT_EQ(model.selected(), ID::zodiz);
    EXPECT_EQ(model.query(), "");
    EXPECT_FALSE(model.isSearchActive());
    EXPECT_EQ(model.category(), std::nullopt);
    EXPECT_FALSE(model.isConfirming());
    EXPECT_EQ(model.confirmTitle(), "");
}

TEST(HubGalleryModel, ASwitchSelectsItsRowThenActivatesOrAsks) {
    struct Case {
        const char* name;
        ID module;
        bool wasActive;
        bool introUnseen;
        std::optional<ID> showing; // the introduction already on screen
        bool on;
        bool activeAfter;
        std::optional<ID> presentedAfter;
        std::optional<ID> confirmingAfter;
    };
    // Switching on a module that is already on still presents its intro if that is due. An intro
    // on screen is not replaced: with tray showing, focus goes on and tray stays. Switching off
    // leaves the module active and just records it as the one to confirm.
    const Case cases[] = {
        {"on, intro due", ID::focus, false, true, std::nullopt, true, true, ID::focus, std::nullopt},
        {"on, intro seen", ID::focus, false, false, std::nullopt, true, true, std::nullopt, std::nullopt},
        {"on while another intro shows", ID::focus, false, true, ID::tray, true, true, ID::tray,
         std::nullopt},
        {"on when already on", ID::monitor, true, true, std::nullopt, true, true, ID::monitor, std::nullopt},
        {"off waits for the user", ID::focus, true, true, std::nullopt, false, true, std::nullopt, ID::focus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GalleryRegistry stage(c.wasActive ? GalleryRegistry::Set{c.module} : GalleryRegistry::Set{},
                              c.introUnseen ? GalleryRegistry::Set{c.module} : GalleryRegistry::Set{});
        HubIntroPresenter presenter;
        // Puts an intro on screen directly, without activating its module, so the switch below
        // meets a busy presenter.
        presenter.module().set(c.showing);
        HubGalleryModel model(stage.registry, &presenter);

        model.setSwitch(c.module, c.on);

        EXPECT_EQ(model.selected(), c.module);
        EXPECT_EQ(stage.registry.isActive(c.module), c.activeAfter);
        EXPECT_EQ(presenter.currentModule(), c.presentedAfter);
        EXPECT_EQ(model.confirmingOff(), c.confirmingAfter);
        // An intro that could not show now stays due.
        EXPECT_EQ(stage.registry.needsIntro(c.module), c.activeAfter && c.introUnseen);
    }
}

// The presenter is optional. Without one the module goes on and its intro stays due, so it can
// still be shown later.
TEST(HubGalleryModel, WithoutAPresenterActivationStillSwitchesOn) {
    GalleryRegistry stage({}, {ID::focus});
    HubGalleryModel model(stage.registry, nullptr);
    model.activate(ID::focus);
    EXPECT_TRUE(stage.registry.isActive(ID::focus));
    EXPECT_TRUE(stage.registry.needsIntro(ID::focus));
}

TEST(HubGalleryModel, TheDialogSwitchesOffOnlyWhenConfirmed) {
    tavrin::testing::AppTexts texts{"en"};
    GalleryRegistry stage({ID::focus, ID::tray});
    HubIntroPresenter presenter;
    HubGalleryModel model(stage.registry, &presenter);

    // Asks without touching the registry; the title names the module in question. Cancelling drops
    // the question, which is why the switch has to be set again before confirming.
    model.setSwitch(ID::focus, false);
    EXPECT_EQ(model.confirmTitle(), loc("hub.gallery.deactivate.title", std::string("Focus")));
    model.cancelOff();
    EXPECT_FALSE(model.isConfirming());
    EXPECT_TRUE(stage.registry.isActive(ID::focus));

    model.setSwitch(ID::focus, false);
    model.confirmOff();
    EXPECT_FALSE(model.isConfirming());
    EXPECT_FALSE(stage.registry.isActive(ID::focus));
    EXPECT_TRUE(stage.registry.isActive(ID::tray));

    // Confirming with nothing pending only closes the dialog.
    const int saves = stage.store->saveCount();
    // The save counter shows that no module was written, since a second confirm must not repeat
    // the first.
    model.confirmOff();
    EXPECT_EQ(stage.store->saveCount(), saves);
}

TEST(HubGalleryModel, CountsRegisteredModulesWhateverTheSearch) {
    tavrin::testing::AppTexts texts{"en"};
    // The cleaner is not registered: it is neither listed nor counted.
    GalleryRegistry stage({ID::zodiz, ID::tray, ID::cleaner});
    HubGalleryModel model(stage.registry, nullptr);
    // Query and category together match nothing, so the sections are empty while the counts below
    // stay at their full values.
    model.setQuery("clip");
    model.chooseCategory(TavrinModuleCategory::productivity);

    // Three modules are on in the layout, but the cleaner has no object, which leaves two. The
    // three category counts add up to the five registered modules.
    EXPECT_EQ(model.activeCount(), 2);
    EXPECT_EQ(model.moduleCount(), 5);
    EXPECT_EQ(model.moduleCount(TavrinModuleCategory::desktop), 3);
    EXPECT_EQ(model.moduleCount(TavrinModuleCategory::productivity), 1);
    EXPECT_EQ(model.moduleCount(TavrinModuleCategory::system), 1);
    EXPECT_TRUE(model.sections().empty());

    model.setQuery("");
    model.chooseCategory(std::nullopt);
    const auto sections = model.sections();
    // Stops the test here if a section is missing, as the lines below index into the list.
    ASSERT_EQ(sections.size(), 3U);
    ASSERT_EQ(sections[2].modules.size(), 1U);
    EXPECT_EQ(sections[2].modules[0].id, ID::monitor);
}

TEST(HubGalleryModel, TheListColumnIs44PercentWithin300And440) {
    const std::pair<double, double> cases[] = {
        {0, 300}, {500, 300}, {681.8, 300}, {700, 308}, {900, 396}, {1000, 440}, {1600, 440},
    };
    for (const auto& [width, list] : cases) {
        EXPECT_DOUBLE_EQ(HubGalleryModel::listWidth(width), list) << width;
    }
}

// The first argument is whether the module is active, the second whether it has a status view.
// Being off wins, so a status view is not used for an inactive module.
TEST(HubGalleryModel, AnActiveRowShowsItsStatusViewElseItsDescription) {
    using S = HubGalleryModel::StatusLine;
    EXPECT_EQ(HubGalleryModel::statusLine(true, true), S::statusView);
    EXPECT_EQ(HubGalleryModel::statusLine(true, false), S::description);
    EXPECT_EQ(HubGalleryModel::statusLine(false, true), S::off);
    EXPECT_EQ(HubGalleryModel::statusLine(false, false), S::off);
}

} // namespace
