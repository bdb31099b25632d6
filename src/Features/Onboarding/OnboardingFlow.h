#pragma once

// The rules of the onboarding window, which its view only renders.
//
// How a view drives it:
// - Build one flow per window with the defaults, the registry, the clock, the
//   step the host asked for and the host's two callbacks. The flow reads
//   "hasCompletedOnboarding" once, here, and makes the first module choice.
// - Draw from the state getters: page() picks the page; navigation() the
//   bottom bar; welcomeBadges(), moduleRows(), summary() and the text
//   getters the pages. Texts are looked up at every call, so after a change
//   of language the view asks again and keeps the flow (step, choice and
//   open document survive).
// - Forward the user's acts: advance() (primary button), back(),
//   setChosen() (a row's toggle), openLink() (a link of the notice; the
//   answer says whether it was handled), closeDocument() (the panel's back
//   button), close() (the header's close button), finishAndOpenHub() (the
//   finish page's button). Each act changes the state synchronously; redraw
//   after it. Whether a change animates is the view's choice.
// - advance() on the finish step, and finishAndOpenHub(), end the flow by
//   calling onComplete last: the host then closes the window, so the view
//   touches nothing of itself or of the flow after those calls return. Once
//   finished or closed, every act is ignored.
//
// Main thread only, like the registry it drives.

#include "Core/Modules/ModuleRegistry.h"
#include "Shared/Models/LegalDocument.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Clock;
class UserDefaults;
} // namespace platform

// One feature badge of the welcome page: a live module icon and its title.
struct OnboardingBadge final {
    std::string symbol;
    std::string title;
};

// One row of the module choice page, in the manifests' order. While the
// module is chosen its toggle is on, its icon live and its card carries the
// accent border; otherwise none of the three.
struct OnboardingModuleRow final {
    TavrinModuleID id;
    std::string symbol;
    std::string name;
    std::string description;
    // What the module will use here; shown beside permissionSymbol.
    std::string permissionLine;
    bool isChosen = false;

    bool isIconLive() const { return isChosen; }
    bool hasAccentBorder() const { return isChosen; }
};

// The chosen modules on the finish page, in the manifests' order (not the
// order they were switched on). Empty when none is chosen: then the page
// shows no icons, no count and no accessibility element for it.
struct OnboardingSummary final {
    std::vector<TavrinModuleID> modules;
    // The icons to show, one per module, always live.
    std::vector<std::string> symbols;
    // "onboarding.finish.modules" counted (its ".one" variant for one) and
    // formatted with the number.
    std::string countText;
    // The names joined with ", ": the block's one accessible name. The
    // count is not part of it.
    std::string accessibilityLabel;

    bool isEmpty() const { return modules.empty(); }
};

// One capsule of the step dots.
struct OnboardingStepDot final {
    bool isCurrent = false;
    double width = 6;
    double height = 6;
};

// The bottom bar of every step.
struct OnboardingNavigation final {
    // Back on steps 1 and 2; on step 0 an empty slot of emptyBackSlotWidth.
    bool showsBack = false;
    std::string backTitle;
    std::string backSymbol;
    std::array<OnboardingStepDot, 3> dots;
    // The dots' one accessible name: "step n of 3".
    std::string stepLabel;
    std::string primaryTitle;
    std::string primarySymbol;
};

class OnboardingFlow final {
public:
    enum class Page {
        welcome,
        // Step 0 with a legal document open in place of the welcome content.
        legalDocument,
        modules,
        finish,
    };

    static constexpr int kStepCount = 3;
    static constexpr int kWelcomeStep = 0;
    static constexpr int kModulesStep = 1;
    static constexpr int kFinishStep = 2;
    // The window's content size, at which the view lays itself out exactly.
    static constexpr double kWindowWidth = 660;
    static constexpr double kWindowHeight = 580;
    static constexpr double kEmptyBackSlotWidth = 90;
    static constexpr double kDotSpacing = 6;
    static constexpr double kCurrentDotWidth = 16;
    static constexpr double kDotSize = 6;
    static constexpr const char* kOnboardingCompletedKey = ModuleRegistry::kOnboardingCompletedKey;

    // `initialStep` is clamped to 0...2. `onClose` may be empty: then the
    // header shows no close button. The references must outlive the flow.
    OnboardingFlow(platform::UserDefaults& defaults, ModuleRegistry& registry, const platform::Clock& clock,
                   int initialStep, std::function<void()> onComplete, std::function<void()> onClose = {});
    OnboardingFlow(const OnboardingFlow&) = delete;
    OnboardingFlow& operator=(const OnboardingFlow&) = delete;

    // --- state ---
    int currentStep() const { return step_; }
    Page page() const;
    // "hasCompletedOnboarding" was not true when the flow was built; fixed
    // for the flow's life.
    bool isNewUser() const { return isNewUser_; }
    const ModuleRegistry::ModuleSet& chosenModules() const { return chosen_; }
    bool isChosen(TavrinModuleID id) const { return chosen_.contains(id); }
    // Whether the module is built into this program (the registry holds an
    // object for it): only those have a row and can be chosen.
    bool isOffered(TavrinModuleID id) const;
    std::optional<LegalDocument> shownLegalDocument() const { return shownDocument_; }
    bool showsCloseButton() const { return static_cast<bool>(onClose_); }
    // Finished or closed: the window is going and every act is ignored.
    bool hasEnded() const { return ended_; }

    // --- acts ---
    // Closes an open document; on step 0 records the acceptance of the
    // current terms, stamped with the clock's time (again each time step 0
    // is left); on step 2 finishes, else moves one step on.
    void advance();
    // One step back; nothing on step 0.
    void back();
    // A row's toggle. Any module may be switched either way; the choice may
    // become empty.
    void setChosen(TavrinModuleID id, bool chosen);
    // A link of the legal notice, as written. True when it named a document,
    // which is then shown; false (and nothing changes) otherwise, and on any
    // page but the welcome step.
    bool openLink(std::string_view link);
    // The panel's back button: the welcome content again.
    void closeDocument();
    // The header's close button: calls onClose. Nothing is saved and the
    // consent hold stays: the choice is dropped, an acceptance already
    // recorded is kept.
    void close();
    // Applies the choice (the layout saved even when unchanged, the hold
    // lifted, the modules started and stopped), sets
    // "hasCompletedOnboarding", then calls onComplete, exactly once.
    void finish();
    // The finish page's button: finish(), then `openHub` (the coordinator's
    // hub window on its home section). Neither the flow nor the view is
    // touched after onComplete: `openHub` must not capture them.
    void finishAndOpenHub(std::function<void()> openHub);

    // --- what the pages show ---
    // "Tavrin": fixed, never translated.
    static std::string productName();
    std::string closeLabel() const;
    OnboardingNavigation navigation() const;

    // Step 0.
    std::string welcomeTitle() const;
    std::string welcomeSubtitle() const;
    std::vector<OnboardingBadge> welcomeBadges() const;
    // Markdown with one "tavrin-legal://" link per document; show it as
    // Markdown with external links off and send every link to openLink().
    std::string legalNoticeMarkdown() const;
    // The open document's title; empty while none is open.
    std::string legalDocumentTitle() const;
    std::string legalDocumentBackTitle() const;
    static constexpr const char* kLegalDocumentBackSymbol = "chevron.left";

    // Step 1.
    std::string modulesTitle() const;
    std::string modulesSubtitle() const;
    std::vector<OnboardingModuleRow> moduleRows() const;
    static constexpr const char* kPermissionSymbol = "hand.raised";

    // Step 2.
    static constexpr const char* kFinishSealSymbol = "checkmark.seal.fill";
    std::string finishTitle() const;
    std::string finishSubtitle() const;
    OnboardingSummary summary() const;
    std::string openHubTitle() const;
    static constexpr const char* kOpenHubSymbol = "square.grid.2x2";

    static int clampedStep(int step);

private:
    platform::UserDefaults& defaults_;
    ModuleRegistry& registry_;
    const platform::Clock& clock_;
    std::function<void()> onComplete_;
    std::function<void()> onClose_;
    bool isNewUser_;
    int step_;
    // The registered modules' manifests, in module order, as at the start.
    std::vector<TavrinModuleManifest> offered_;
    ModuleRegistry::ModuleSet chosen_;
    std::optional<LegalDocument> shownDocument_;
    bool ended_ = false;
};
