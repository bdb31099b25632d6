/*
 * Drives the onboarding flow without a window and checks what it shows at each step and what it
 * leaves behind. A registry held until consent, a layout store in memory and modules that note
 * their starts and stops feed one list of events, so the order of saving, starting, marking and
 * calling back can be compared as a whole. The defaults live in a temporary folder that a second
 * provider can open to see what was written. A test launches the registry, builds a flow on it,
 * moves it with advance and back, and then reads the registry, the store and the defaults.
 */
#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Features/Onboarding/OnboardingFlow.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/Models/LegalAcceptance.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using M = TavrinModuleID;
using Page = OnboardingFlow::Page;
using ModuleSet = ModuleRegistry::ModuleSet;

namespace {

constexpr const char* kSuite = "com.tavrin.zodiz.tests";
// Absent or false makes the flow treat the user as new; true makes the user a returning one, whose
// stored layout is the first choice.
constexpr const char* kCompleted = "hasCompletedOnboarding";

// What happened, in order: saves of the layout, starts and stops of the
// modules, writes of the defaults and the host's callbacks.
using Events = std::vector<std::string>;

// Keeps the layout in memory and notes each save. It holds the event list by reference, as the
// modules do, so the list has to outlive both.
class RecordingLayoutStore final : public ModuleLayoutStore {
public:
    RecordingLayoutStore(std::optional<TavrinModuleLayout> stored, Events& events)
        : saved_(std::move(stored)), events_(events) {}
    std::optional<TavrinModuleLayout> loadLayout() override { return saved_; }
    void saveLayout(const TavrinModuleLayout& layout) override {
        saved_ = layout;
        ++saves;
        events_.push_back("save");
    }
    const std::optional<TavrinModuleLayout>& saved() const { return saved_; }
    int saves = 0;

private:
    std::optional<TavrinModuleLayout> saved_;
    Events& events_;
};

// Starts and stops appear as the module's raw name with a sign, such as "+tray" or "-tray", which
// lets one list comparison check which modules ran and in what order.
class EventModule final : public TavrinModule {
public:
    EventModule(M id, Events& events) : manifest_(TavrinModuleManifest::manifest(id)), events_(events) {}
    const TavrinModuleManifest& manifest() const override { return manifest_; }
    void activate() override { events_.push_back("+" + std::string(rawValue(manifest_.id))); }
    void deactivate() override { events_.push_back("-" + std::string(rawValue(manifest_.id))); }

private:
    TavrinModuleManifest manifest_;
    Events& events_;
};

// Every module is first switched off, because the new-user layout it begins with has some on;
// after that the named ones are switched on. layoutWith({M::tray}) thus has tray on and the others
// off, and an empty list gives a layout with nothing on.
TavrinModuleLayout layoutWith(std::initializer_list<M> active) {
    TavrinModuleLayout layout = ModuleLayoutMigration::newUserLayout();
    for (const auto id : TavrinModuleIDs::allCases) {
        layout.setRecord(ModuleStateRecord(false, false), id);
    }
    for (const auto id : active) {
        layout.setRecord(ModuleStateRecord(true, false), id);
    }
    return layout;
}

// A launch without consent: the defaults on a folder of their own, every
// module registered and held, as the application starts them.
class OnboardingFlowTest : public ::testing::Test {
protected:
    // Replaces the store and the registry, so a flow made earlier, which was handed the old
    // registry by reference, must no longer be used after this call. Without arguments nothing is
    // stored and every module is registered.
    void launch(std::optional<TavrinModuleLayout> stored = std::nullopt,
                std::vector<M> registered = {TavrinModuleIDs::allCases.begin(),
                                             TavrinModuleIDs::allCases.end()}) {
        store_ = std::make_shared<RecordingLayoutStore>(std::move(stored), events_);
        registry_ =
            std::make_unique<ModuleRegistry>(store_, [] { return ModuleLayoutMigration::newUserLayout(); });
        // The hold comes before the registrations, so that registering a module the layout has on
        // does not start it at once.
        registry_->holdUntilConsent();
        for (const auto id : registered) {
            registry_->registerModule(std::make_shared<EventModule>(id, events_));
        }
        events_.clear();
    }

    std::unique_ptr<OnboardingFlow> makeFlow(int step = 0) {
        // Launches only if the test has not done so; a second flow in the same test therefore
        // shares the registry of the first.
        if (!registry_) {
            launch();
        }
        return std::make_unique<OnboardingFlow>(
            *defaults_, *registry_, clock_, step,
            [this] {
                events_.push_back("onComplete");
                // Read inside the callback, since the question is what already holds when the host
                // is called, not what holds once the flow has returned.
                flagAtComplete_ = defaults_->boolForKey(kCompleted);
                heldAtComplete_ = registry_->isAwaitingConsent();
            },
            [this] { events_.push_back("onClose"); });
    }

    // The same folder opened afresh, as the next start of the program sees it.
    std::shared_ptr<platform::UserDefaults> reopenedDefaults() {
        // Held in a member so that the provider lives as long as the test uses the suite.
        reopened_ = std::make_unique<platform::FileUserDefaultsProvider>(dir_.path(), "com.tavrin.zodiz");
        return reopened_->suite(kSuite);
    }

    tavrin::testing::AppTexts texts_;
    // Members are built in this order and destroyed in reverse: the folder has to exist before the
    // provider that opens it, and the events before the store and the modules that refer to them.
    tavrin::testing::TempDir dir_;
    std::unique_ptr<platform::FileUserDefaultsProvider> provider_ =
        std::make_unique<platform::FileUserDefaultsProvider>(dir_.path(), "com.tavrin.zodiz");
    std::shared_ptr<platform::UserDefaults> defaults_ = provider_->suite(kSuite);
    std::unique_ptr<platform::FileUserDefaultsProvider> reopened_;
    // Time stands still unless a test advances it, so recorded dates can be compared for equality.
    platform::testing::FakeClock clock_{800'000'000.0};
    Events events_;
    std::shared_ptr<RecordingLayoutStore> store_;
    std::unique_ptr<ModuleRegistry> registry_;
    // Both start at the opposite of what the finishing test expects to find after the callback.
    bool flagAtComplete_ = false;
    bool heldAtComplete_ = true;
};

} // namespace

TEST_F(OnboardingFlowTest, EachStepShowsItsPageAndBar) {
    struct Case {
        int initialStep;
        int step;
        Page page;
        bool showsBack;
        const char* primaryKey;
        const char* primarySymbol;
    };
    // Start steps outside 0 to 2 are pulled to the nearest end: -7 opens the welcome page, 3 and
    // 99 the finish page.
    const Case cases[] = {
        {-7, 0, Page::welcome, false, "onboarding.welcome.btn", "arrow.right"},
        {0, 0, Page::welcome, false, "onboarding.welcome.btn", "arrow.right"},
        {1, 1, Page::modules, true, "onboarding.next", "arrow.right"},
        {2, 2, Page::finish, true, "onboarding.finish.btn", "checkmark"},
        {3, 2, Page::finish, true, "onboarding.finish.btn", "checkmark"},
        {99, 2, Page::finish, true, "onboarding.finish.btn", "checkmark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initialStep);
        const auto flow = makeFlow(c.initialStep);
        EXPECT_EQ(flow->currentStep(), c.step);
        EXPECT_EQ(flow->page(), c.page);
        const OnboardingNavigation nav = flow->navigation();
        EXPECT_EQ(nav.showsBack, c.showsBack);
        EXPECT_EQ(nav.backTitle, loc("onboarding.back"));
        EXPECT_EQ(nav.backSymbol, "chevron.left");
        EXPECT_EQ(nav.primaryTitle, loc(c.primaryKey));
        EXPECT_EQ(nav.primarySymbol, c.primarySymbol);
        // Steps count from 0 inside and from 1 in the label, so step 1 reads as 2 of 3.
        EXPECT_EQ(nav.stepLabel, loc("onboarding.stepLabel", c.step + 1, 3));
        for (int i = 0; i < 3; ++i) {
            const auto& dot = nav.dots[static_cast<std::size_t>(i)];
            EXPECT_EQ(dot.isCurrent, i == c.step) << "dot " << i;
            EXPECT_EQ(dot.width, i == c.step ? 16.0 : 6.0) << "dot " << i;
            EXPECT_EQ(dot.height, 6.0) << "dot " << i;
        }
    }
    EXPECT_EQ(makeFlow(1)->navigation().stepLabel, "Step 2 of 3");
}

TEST_F(OnboardingFlowTest, AdvanceAndBackMoveOneStepAndStayInRange) {
    struct Act {
        enum { advance, back } what;
        int step;
    };
    // The walk never advances from step 2, since that would finish the flow; the checks after the
    // loop confirm that it has not ended.
    const Act acts[] = {
        {Act::back, 0}, // nothing before the welcome step
        {Act::advance, 1}, {Act::advance, 2}, {Act::back, 1}, {Act::back, 0},
        {Act::back, 0},    {Act::advance, 1}, {Act::back, 0},
    };
    const auto flow = makeFlow();
    int index = 0;
    for (const Act& act : acts) {
        act.what == Act::advance ? flow->advance() : flow->back();
        EXPECT_EQ(flow->currentStep(), act.step) << "act " << index++;
    }
    EXPECT_FALSE(flow->hasEnded());
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "onComplete"), 0);
}

TEST_F(OnboardingFlowTest, LeavingTheWelcomeStepRecordsTheAcceptanceEachTime) {
    const auto flow = makeFlow();
    EXPECT_FALSE(defaults_->contains(LegalAcceptance::kVersionKey)) << "building the window accepts nothing";

    const double first = clock_.now();
    flow->advance();
    EXPECT_TRUE(LegalAcceptance::hasAcceptedCurrentTerms(*defaults_));
    EXPECT_EQ(defaults_->dateForKey(LegalAcceptance::kDateKey), first);

    // The clock moves before the second advance, so that a date written again at this step would
    // differ from the first.
    clock_.advance(90);
    flow->advance(); // modules → finish: no acceptance here
    EXPECT_EQ(defaults_->dateForKey(LegalAcceptance::kDateKey), first);

    flow->back();
    flow->back();
    clock_.advance(3600);
    flow->advance();
    const double second = clock_.now();
    // Accepting again replaces the date: the second one lies 90 + 3600 = 3690 seconds after the
    // first.
    EXPECT_EQ(defaults_->dateForKey(LegalAcceptance::kDateKey), second);

    // Written through to the folder: the next start reads the same.
    const auto reread = reopenedDefaults();
    EXPECT_TRUE(LegalAcceptance::hasAcceptedCurrentTerms(*reread));
    // Key names and version are written out here, so a changed constant in LegalAcceptance shows
    // up as a difference in what is stored.
    EXPECT_EQ(reread->stringForKey("acceptedTermsVersion"), "2026-12-17");
    ASSERT_TRUE(reread->object("acceptedTermsDate").has_value());
    ASSERT_NE(reread->object("acceptedTermsDate")->asDate(), nullptr) << "a date, not a number";
    EXPECT_EQ(reread->dateForKey("acceptedTermsDate"), second);
    EXPECT_FALSE(reread->contains(kCompleted)) << "only finishing completes onboarding";
}

TEST_F(OnboardingFlowTest, AdvancingWithADocumentOpenClosesItAndRecords) {
    const auto flow = makeFlow();
    ASSERT_TRUE(flow->openLink("tavrin-legal://Terms"));
    // The open document covers the page but does not change the step: the flow is still at step 0,
    // with the welcome step's button.
    EXPECT_EQ(flow->page(), Page::legalDocument);
    EXPECT_EQ(flow->navigation().primaryTitle, loc("onboarding.welcome.btn"));
    // One advance does it all: it closes the document, records the acceptance and moves on to the
    // modules.
    flow->advance();
    EXPECT_EQ(flow->shownLegalDocument(), std::nullopt);
    EXPECT_EQ(flow->page(), Page::modules);
    EXPECT_TRUE(LegalAcceptance::hasAcceptedCurrentTerms(*defaults_));

    flow->back();
    EXPECT_EQ(flow->page(), Page::welcome) << "the document stays closed on the way back";
}

TEST_F(OnboardingFlowTest, FinishingSavesReleasesStartsMarksAndCallsBackOnce) {
    struct Case {
        const char* name;
        bool byHubButton;
    };
    for (const Case c : {Case{"finish button", false}, Case{"open-hub button", true}}) {
        SCOPED_TRACE(c.name);
        // The first round leaves the flag set; it is removed so that the second also begins as a
        // new user and writes it anew.
        defaults_->remove(kCompleted);
        launch();
        const auto flow = makeFlow(0);
        // A new user starts with zodiz, tray, clipboard and monitor. Without monitor and with
        // focus that makes four modules, the number and the names expected in the events and the
        // log below.
        flow->setChosen(M::monitor, false);
        flow->setChosen(M::focus, true);
        flow->advance();
        flow->advance();
        ASSERT_TRUE(registry_->isAwaitingConsent());
        ASSERT_TRUE(registry_->running().empty());
        ASSERT_EQ(store_->saves, 0) << "nothing saved before the end";

        // The observer puts the write of the flag into the same list as the save and the starts,
        // which is how its place among them can be checked. The returned handle is kept until the
        // end of the round.
        auto observer = defaults_->observeChanges([this](const std::string& key) {
            if (key == kCompleted) {
                events_.push_back("flag");
            }
        });
        events_.clear();
        platform::testing::LogCapture logs;
        if (c.byHubButton) {
            flow->finishAndOpenHub([this] { events_.push_back("openHub"); });
        } else {
            flow->advance();
        }
        // The choice is saved first, then the modules start in list order, then the flag is
        // written, and the host is told last. A host that reads the flag or the registry in its
        // callback relies on that order.
        Events expected{"save", "+zodiz", "+tray", "+clipboard", "+focus", "flag", "onComplete"};
        if (c.byHubButton) {
            expected.push_back("openHub");
        }
        EXPECT_EQ(events_, expected);
        EXPECT_TRUE(flagAtComplete_) << "the flag is set before the host is called";
        EXPECT_FALSE(heldAtComplete_);
        EXPECT_TRUE(flow->hasEnded());
        EXPECT_EQ(logs.count("Onboarding completado con 4 módulos elegidos", "UI"), 1U);
        EXPECT_EQ(registry_->running(), (ModuleSet{M::zodiz, M::tray, M::clipboard, M::focus}));
        ASSERT_TRUE(store_->saved().has_value());
        EXPECT_EQ(*store_->saved(), registry_->layout());

        // The window is going: nothing more reaches the host.
        events_.clear();
        flow->advance();
        flow->finishAndOpenHub([&] { events_.push_back("openHub"); });
        flow->close();
        flow->back();
        EXPECT_EQ(events_, Events{});
        EXPECT_EQ(flow->currentStep(), 2);
    }
}

TEST_F(OnboardingFlowTest, FinishingAnUnchangedChoiceStillSaves) {
    // The choice equals the stored layout, so a save made only on a difference would be skipped
    // and the count would stay 0.
    launch(layoutWith({M::tray}));
    defaults_->set(kCompleted, true);
    const auto flow = makeFlow(2);
    flow->advance();
    EXPECT_EQ(store_->saves, 1);
    EXPECT_FALSE(registry_->isAwaitingConsent());
    EXPECT_EQ(registry_->running(), ModuleSet{M::tray});
}

TEST_F(OnboardingFlowTest, FirstChoiceForNewReturningAndOldTermsUsers) {
    struct Case {
        const char* name;
        // nullopt leaves the key out altogether, which is a case apart from a stored false; both
        // make a new user.
        std::optional<platform::DefaultsValue> completed;
        std::optional<const char*> acceptedVersion;
        std::optional<TavrinModuleLayout> stored;
        bool isNewUser;
        ModuleSet choice;
    };
    // A new user gets this set even when a layout is stored. A returning one gets the stored
    // layout, and an empty one stays empty instead of falling back to this set.
    const ModuleSet byDefault{M::zodiz, M::tray, M::clipboard, M::monitor};
    const Case cases[] = {
        {"first launch", std::nullopt, std::nullopt, std::nullopt, true, byDefault},
        {"new user with a layout left behind", std::nullopt, std::nullopt, layoutWith({M::cleaner}), true,
         byDefault},
        {"a stored false", platform::DefaultsValue(false), std::nullopt, layoutWith({M::cleaner}), true,
         byDefault},
        {"returning",
         platform::DefaultsValue(true),
         "2026-12-17",
         layoutWith({M::tray, M::focus}),
         false,
         {M::tray, M::focus}},
        {"returning with nothing on", platform::DefaultsValue(true), "2026-12-17", layoutWith({}), false, {}},
        {"completed under older terms",
         platform::DefaultsValue(true),
         "2025-03-01",
         layoutWith({M::zodiz, M::cleaner}),
         false,
         {M::zodiz, M::cleaner}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults_->remove(kCompleted);
        defaults_->remove(LegalAcceptance::kVersionKey);
        if (c.completed) {
            defaults_->set(kCompleted, *c.completed);
        }
        if (c.acceptedVersion) {
            defaults_->set(LegalAcceptance::kVersionKey, *c.acceptedVersion);
        }
        launch(c.stored);
        const auto flow = makeFlow();
        EXPECT_EQ(flow->isNewUser(), c.isNewUser);
        EXPECT_EQ(flow->chosenModules(), c.choice);
        flow->advance();
        EXPECT_TRUE(LegalAcceptance::hasAcceptedCurrentTerms(*defaults_)) << "the current terms are accepted";
    }
}

TEST_F(OnboardingFlowTest, FinishingKeepsAReturningUsersPagesAndResetsANewUsers) {
    TavrinModuleLayout stored = layoutWith({M::zodiz, M::tray});
    stored.setPage("music", true);
    ASSERT_NE(stored, layoutWith({M::zodiz, M::tray}));

    struct Case {
        const char* name;
        bool completed;
        bool musicHidden;
    };
    for (const Case c : {Case{"returning", true, true}, Case{"new", false, false}}) {
        SCOPED_TRACE(c.name);
        defaults_->set(kCompleted, c.completed);
        launch(stored);
        const auto flow = makeFlow(2);
        flow->setChosen(M::monitor, true);
        flow->advance();
        // A returning user's choice is laid over the stored layout, so the hidden page survives; a
        // new user's goes onto the new-user layout, where it is not hidden. Monitor ends up on in
        // both.
        EXPECT_EQ(registry_->layout().isPageHidden("music"), c.musicHidden);
        EXPECT_TRUE(registry_->layout().record(M::monitor).active);
    }
}

TEST_F(OnboardingFlowTest, ClosingMidwayKeepsTheHoldAndDropsTheChoice) {
    const auto flow = makeFlow();
    flow->advance();
    flow->setChosen(M::zodiz, false);
    flow->setChosen(M::cleaner, true);
    flow->advance();
    flow->close();

    // No save or start comes before the close: the choices live in the flow until it finishes.
    EXPECT_EQ(events_, Events{"onClose"});
    EXPECT_TRUE(flow->hasEnded());
    EXPECT_TRUE(registry_->isAwaitingConsent());
    EXPECT_TRUE(registry_->running().empty());
    EXPECT_EQ(store_->saves, 0);
    EXPECT_EQ(registry_->layout(), ModuleLayoutMigration::newUserLayout());
    EXPECT_FALSE(defaults_->contains(kCompleted));
    EXPECT_TRUE(LegalAcceptance::hasAcceptedCurrentTerms(*defaults_)) << "the acceptance already given stays";

    flow->advance();
    flow->close();
    EXPECT_EQ(events_, Events{"onClose"}) << "acts after closing are ignored";

    // A new flow on the same registry starts over at the first step with the default set, without
    // the choices dropped above.
    const auto reopened = makeFlow();
    EXPECT_TRUE(reopened->isNewUser());
    EXPECT_EQ(reopened->chosenModules(), (ModuleSet{M::zodiz, M::tray, M::clipboard, M::monitor}));
    EXPECT_EQ(reopened->currentStep(), 0);
}

TEST_F(OnboardingFlowTest, WithoutACloseCallbackThereIsNoCloseButton) {
    launch();
    // Built by hand because makeFlow always passes a close callback; here that last argument is
    // left out.
    OnboardingFlow flow(*defaults_, *registry_, clock_, 0, [] {});
    EXPECT_FALSE(flow.showsCloseButton());
    flow.close(); // nothing to call
    EXPECT_TRUE(makeFlow()->showsCloseButton());
    EXPECT_EQ(makeFlow()->closeLabel(), loc("onboarding.close"));
}

TEST_F(OnboardingFlowTest, NoticeLinksOpenADocumentOnlyOnTheWelcomeStep) {
    const auto flow = makeFlow();
    struct Case {
        const char* link;
        bool handled;
        Page page;
        const char* titleKey;
    };
    // The rows run on one flow without closing the document between them, so a refused link has to
    // leave the document of the row before: after the refused second link the title is still that
    // of the privacy document. The name must match in case, and a query after it is ignored.
    const Case cases[] = {
        {"tavrin-legal://Privacy", true, Page::legalDocument, "legal.privacy"},
        {"https://example.com/Terms", false, Page::legalDocument, "legal.privacy"},
        {"tavrin-legal://ThirdPartyNotices", true, Page::legalDocument, "legal.thirdParty"},
        {"tavrin-legal://terms", false, Page::legalDocument, "legal.thirdParty"},
        {"tavrin-legal://Terms?from=notice", true, Page::legalDocument, "legal.terms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(flow->openLink(c.link), c.handled);
        EXPECT_EQ(flow->page(), c.page);
        EXPECT_EQ(flow->legalDocumentTitle(), loc(c.titleKey));
    }
    flow->closeDocument();
    EXPECT_EQ(flow->page(), Page::welcome);
    EXPECT_EQ(flow->legalDocumentTitle(), "");
    // The scheme has to match in case as well, although URL schemes in general ignore it.
    EXPECT_FALSE(flow->openLink("TAVRIN-LEGAL://Terms"));
    EXPECT_EQ(flow->page(), Page::welcome);

    flow->advance();
    EXPECT_FALSE(flow->openLink("tavrin-legal://Terms")) << "the notice is not on this page";
    EXPECT_EQ(flow->shownLegalDocument(), std::nullopt);
}

TEST_F(OnboardingFlowTest, ANewUsersRowsAndWhatEachModuleUses) {
    const auto flow = makeFlow(1);
    struct Row {
        M id;
        const char* symbol;
        bool chosen;
        const char* uses;
    };
    // Rows follow the order of the module list. The first four are on for a new user; the
    // permission lines are literals in English.
    const Row expected[] = {
        {M::zodiz, "rectangle.topthird.inset.filled", true, "Uses media player control (MPRIS)"},
        {M::tray, "tray.full", true, "Needs no permissions"},
        {M::clipboard, "doc.on.clipboard", true, "Needs no permissions"},
        {M::monitor, "gauge.with.dots.needle.bottom.50percent", true, "Needs no permissions"},
        {M::cleaner, "sparkles", false, "Uses the files in your home folder"},
        {M::focus, "target", false, "Uses desktop notifications"},
    };
    const auto rows = flow->moduleRows();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const auto manifest = TavrinModuleManifest::manifest(expected[i].id);
        SCOPED_TRACE(manifest.nameKey);
        EXPECT_EQ(row.id, expected[i].id);
        EXPECT_EQ(row.symbol, expected[i].symbol);
        EXPECT_EQ(row.name, loc(manifest.nameKey));
        EXPECT_EQ(row.description, loc(manifest.descriptionKey));
        EXPECT_EQ(row.permissionLine, expected[i].uses);
        EXPECT_EQ(row.isChosen, expected[i].chosen);
        EXPECT_EQ(row.isIconLive(), expected[i].chosen);
        EXPECT_EQ(row.hasAccentBorder(), expected[i].chosen);
    }
    EXPECT_EQ(std::string(OnboardingFlow::kPermissionSymbol), "hand.raised");

    flow->setChosen(M::cleaner, true);
    flow->setChosen(M::zodiz, false);
    const auto changed = flow->moduleRows();
    // Rows 4 and 0 are cleaner and zodiz in the order above. The choice drives all three marks of
    // a row together.
    EXPECT_TRUE(changed[4].isChosen && changed[4].hasAccentBorder() && changed[4].isIconLive());
    EXPECT_FALSE(changed[0].isChosen || changed[0].hasAccentBorder() || changed[0].isIconLive());
}

TEST_F(OnboardingFlowTest, TheSummaryFollowsTheListAndCountsOne) {
    struct Case {
        const char* name;
        std::vector<M> switchedOn; // in this order, from nothing chosen
        std::vector<M> shown;
        const char* count;
        const char* label;
    };
    const Case cases[] = {
        {"none", {}, {}, "", ""},
        {"one", {M::clipboard}, {M::clipboard}, "1 module switched on", "Clipboard"},
        {"switched on backwards",
         {M::focus, M::tray},
         {M::tray, M::focus},
         "2 modules switched on",
         "Tray, Focus"},
        {"all",
         {M::focus, M::cleaner, M::monitor, M::clipboard, M::tray, M::zodiz},
         {M::zodiz, M::tray, M::clipboard, M::monitor, M::cleaner, M::focus},
         "6 modules switched on",
         "Notch, Tray, Clipboard, Performance, Cleaner, Focus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto flow = makeFlow(1);
        // Clears the four modules a new user starts with, so each case begins from nothing.
        for (const auto id : TavrinModuleIDs::allCases) {
            flow->setChosen(id, false);
        }
        for (const auto id : c.switchedOn) {
            flow->setChosen(id, true);
        }
        const OnboardingSummary summary = flow->summary();
        // List order wins over the order of switching: focus and then tray comes out as tray,
        // focus.
        EXPECT_EQ(summary.modules, c.shown);
        EXPECT_EQ(summary.isEmpty(), c.shown.empty());
        ASSERT_EQ(summary.symbols.size(), c.shown.size());
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(summary.symbols[i], TavrinModuleManifest::manifest(c.shown[i]).symbol);
        }
        EXPECT_EQ(summary.countText, c.count);
        EXPECT_EQ(summary.accessibilityLabel, c.label);
    }
    // The one-module text is the table's ".one" variant in Spanish too.
    texts_.localization->setLanguage("es", false);
    // A new user's four modules less these three leave monitor alone, hence a count of one.
    const auto flow = makeFlow(2);
    for (const auto id : {M::zodiz, M::tray, M::clipboard}) {
        flow->setChosen(id, false);
    }
    EXPECT_EQ(flow->summary().countText, "1 módulo activado");
}

// A program built without a module (no object registered for it) offers no
// row for it, counts it nowhere and leaves it off, whatever the layout says.
TEST_F(OnboardingFlowTest, AModuleThisProgramLacksIsNeitherOfferedNorCounted) {
    // The stored layout has cleaner on, while the list of registered modules lacks it; for a
    // returning user this is where the layout and the program disagree.
    TavrinModuleLayout stored = layoutWith({M::zodiz, M::monitor, M::cleaner});
    const std::vector<M> built{M::zodiz, M::tray, M::clipboard, M::monitor, M::focus};
    for (const bool returning : {false, true}) {
        SCOPED_TRACE(returning);
        defaults_->set(kCompleted, returning);
        registry_.reset();
        launch(stored, built);
        const auto flow = makeFlow(1);
        std::vector<M> rows;
        for (const auto& row : flow->moduleRows()) {
            rows.push_back(row.id);
        }
        EXPECT_EQ(rows, built);
        EXPECT_FALSE(flow->isOffered(M::cleaner));
        flow->setChosen(M::cleaner, true);
        EXPECT_FALSE(flow->isChosen(M::cleaner));
        for (const auto id : built) {
            flow->setChosen(id, true);
        }
        const auto summary = flow->summary();
        EXPECT_EQ(summary.modules, built);
        EXPECT_EQ(summary.countText, "5 modules switched on");

        // The flow began at step 1: the first advance reaches the finish page, the second
        // finishes.
        flow->advance();
        flow->advance();
        ASSERT_TRUE(flow->hasEnded());
        EXPECT_EQ(registry_->activeManifests().size(), summary.modules.size())
            << "the hub counts as the finish";
        // Finishing writes the module that is not registered as off, so even a returning user's
        // stored cleaner does not stay on.
        EXPECT_FALSE(registry_->layout().record(M::cleaner).active);
    }
}

TEST_F(OnboardingFlowTest, ALanguageChangeKeepsStepChoiceAndDocument) {
    const auto flow = makeFlow();
    flow->setChosen(M::focus, true);
    ASSERT_TRUE(flow->openLink("tavrin-legal://Privacy"));
    const std::string english = flow->legalDocumentTitle();

    texts_.localization->setLanguage("es", false);
    EXPECT_EQ(flow->page(), Page::legalDocument);
    EXPECT_EQ(flow->legalDocumentTitle(), "Política de privacidad");
    EXPECT_NE(flow->legalDocumentTitle(), english);
    // The same flow answers in the new language without being rebuilt, so its texts are looked up
    // when asked for and not stored at the start.
    EXPECT_EQ(flow->navigation().primaryTitle, "Aceptar y continuar");
    EXPECT_TRUE(flow->isChosen(M::focus));
}

TEST_F(OnboardingFlowTest, EveryPageHasItsTexts) {
    const auto flow = makeFlow();
    const std::pair<std::string, const char*> texts[] = {
        {flow->welcomeTitle(), "onboarding.welcome.title"},
        {flow->welcomeSubtitle(), "onboarding.welcome.subtitle"},
        {flow->legalNoticeMarkdown(), "onboarding.welcome.legal"},
        {flow->legalDocumentBackTitle(), "onboarding.back"},
        {flow->modulesTitle(), "onboarding.modules.title"},
        {flow->modulesSubtitle(), "onboarding.modules.subtitle"},
        {flow->finishTitle(), "onboarding.finish.title"},
        {flow->finishSubtitle(), "onboarding.finish.subtitle"},
        {flow->openHubTitle(), "onboarding.finish.openHub"},
    };
    for (const auto& [text, key] : texts) {
        EXPECT_EQ(text, loc(key));
        EXPECT_NE(text, key) << "a text in the tables";
    }
    const auto badges = flow->welcomeBadges();
    ASSERT_EQ(badges.size(), 3U);
    const std::pair<const char*, const char*> expected[] = {
        {"rectangle.topthird.inset.filled", "onboarding.welcome.feature1"},
        {"square.grid.2x2", "onboarding.welcome.feature2"},
        {"hand.raised", "onboarding.welcome.feature3"},
    };
    for (std::size_t i = 0; i < badges.size(); ++i) {
        EXPECT_EQ(badges[i].symbol, expected[i].first);
        EXPECT_EQ(badges[i].title, loc(expected[i].second));
    }
    EXPECT_EQ(OnboardingFlow::productName(), "Tavrin");
}
