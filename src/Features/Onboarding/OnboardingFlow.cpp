/*
 * Holds the onboarding state (step, chosen modules, open document, ended flag) and derives what
 * the pages show from it at each call, so no text or row is cached here. The constructor copies
 * the offered manifests and filters the first choice through them; the acts then change the state.
 * Nothing reaches the registry until finish(), while the acceptance of the terms is stored as soon
 * as the welcome step is left. The ended flag is set before a host callback runs, which turns
 * calls made from inside it into no-ops.
 */
#include "Features/Onboarding/OnboardingFlow.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/Loc.h"
#include "Features/MainWindow/HubGalleryText.h"
#include "Features/Onboarding/OnboardingLegalLink.h"
#include "Platform/Clock.h"
#include "Platform/UserDefaults.h"
#include "Shared/Models/LegalAcceptance.h"

#include <algorithm>
#include <utility>

OnboardingFlow::OnboardingFlow(platform::UserDefaults& defaults, ModuleRegistry& registry,
                               const platform::Clock& clock, int initialStep,
                               std::function<void()> onComplete, std::function<void()> onClose)
    : defaults_(defaults), registry_(registry), clock_(clock), onComplete_(std::move(onComplete)),
      onClose_(std::move(onClose)),
      // A stored false counts as new, like no value at all: only a completed
      // onboarding keeps the current layout as the starting choice.
      isNewUser_(!defaults.boolForKey(kOnboardingCompletedKey)), step_(clampedStep(initialStep)) {
    // Only the modules this build has (an object registered for each) are
    // offered: a layout that lists another keeps it off.
    for (const auto& manifest : registry_.manifests()) {
        // Copied, so the rows and their order stay the same for the life of the flow.
        offered_.push_back(manifest);
    }
    // Runs after offered_ is filled, because isOffered() searches it; earlier, every preselected
    // module would be dropped.
    for (const auto id : registry.welcomeSelection(isNewUser_)) {
        if (isOffered(id)) {
            chosen_.insert(id);
        }
    }
}

bool OnboardingFlow::isOffered(TavrinModuleID id) const {
    return std::any_of(offered_.begin(), offered_.end(),
                       [id](const TavrinModuleManifest& manifest) { return manifest.id == id; });
}

// For example -1 gives 0 and 7 gives 2. The other code relies on this range: page() treats
// whatever is not step 0 or 1 as the finish page.
int OnboardingFlow::clampedStep(int step) {
    return std::clamp(step, kWelcomeStep, kFinishStep);
}

OnboardingFlow::Page OnboardingFlow::page() const {
    switch (step_) {
    case kWelcomeStep:
        return shownDocument_ ? Page::legalDocument : Page::welcome;
    case kModulesStep:
        return Page::modules;
    default:
        return Page::finish;
    }
}

void OnboardingFlow::advance() {
    if (ended_) {
        return;
    }
    // The primary button also works with a document open: the document closes and the step still
    // moves on. Since openLink() works on step 0 alone, no document is ever open on a later step,
    // and back() has none to clear.
    shownDocument_.reset();
    if (step_ == kWelcomeStep) {
        // Written through before the step changes: the defaults store
        // persists each key before set() returns, so consent survives a crash.
        LegalAcceptance::record(defaults_, clock_.now());
        TavrinLog::ui().info("Condiciones de uso aceptadas (versión %{public}s)",
                             LegalAcceptance::currentTermsVersion);
    }
    if (step_ == kFinishStep) {
        // The host may destroy this flow inside finish(), so no member may be touched after it
        // here.
        finish();
    } else {
        ++step_;
    }
}

void OnboardingFlow::back() {
    if (ended_ || step_ == kWelcomeStep) {
        return;
    }
    --step_;
}

void OnboardingFlow::setChosen(TavrinModuleID id, bool chosen) {
    if (ended_) {
        return;
    }
    // An id that is not offered falls to the erase branch even when switched on, which keeps
    // chosen_ a subset of the offered modules.
    if (chosen && isOffered(id)) {
        chosen_.insert(id);
    } else {
        chosen_.erase(id);
    }
}

bool OnboardingFlow::openLink(std::string_view link) {
    if (ended_ || step_ != kWelcomeStep) {
        return false;
    }
    const auto document = OnboardingLegalLink::document(link);
    if (!document) {
        return false;
    }
    // Replaces a document that is already open; a link that names none returns above and leaves
    // the open one in place.
    shownDocument_ = document;
    return true;
}

void OnboardingFlow::closeDocument() {
    if (ended_) {
        return;
    }
    shownDocument_.reset();
}

void OnboardingFlow::close() {
    if (ended_) {
        return;
    }
    // Set before the callback, so a close() or finish() that the host triggers from inside it does
    // nothing. The callback is run from a local copy, which stays alive even if the flow is
    // destroyed meanwhile.
    ended_ = true;
    // The host forgets the window inside this call; nothing of this flow is
    // touched after it.
    if (const auto onClose = onClose_) {
        onClose();
    }
}

void OnboardingFlow::finish() {
    if (ended_) {
        return;
    }
    // Set first, so a second call, even one made from inside onComplete, neither applies the
    // choice again nor reports completion twice. An empty choice is applied like any other.
    ended_ = true;
    // The layout is saved before the flag: a crash between the two only
    // brings onboarding back, never a completed onboarding without a layout.
    registry_.applyWelcomeSelection(chosen_, isNewUser_);
    defaults_.set(kOnboardingCompletedKey, true);
    TavrinLog::ui().info("Onboarding completado con %{public}d módulos elegidos",
                         static_cast<int>(chosen_.size()));
    // Copied out first: the host may destroy this flow from inside the call.
    if (const auto onComplete = onComplete_) {
        onComplete();
    }
}

// The ended check comes before finish(), since the flow may be gone afterwards; it also keeps a
// repeated click from opening the hub again. `openHub` is a parameter held by value, so it
// outlives the flow and can still be called.
void OnboardingFlow::finishAndOpenHub(std::function<void()> openHub) {
    if (ended_) {
        return;
    }
    finish();
    if (openHub) {
        openHub();
    }
}

std::string OnboardingFlow::productName() {
    return "Tavrin";
}

std::string OnboardingFlow::closeLabel() const {
    return loc("onboarding.close");
}

OnboardingNavigation OnboardingFlow::navigation() const {
    OnboardingNavigation nav;
    nav.showsBack = step_ > kWelcomeStep;
    nav.backTitle = loc("onboarding.back");
    nav.backSymbol = "chevron.left";
    // On step 1 the widths are 6, 16 and 6, and the label below gets 2 and 3. The dots array has
    // room for exactly kStepCount entries, so the two must change together.
    for (int i = 0; i < kStepCount; ++i) {
        auto& dot = nav.dots[static_cast<std::size_t>(i)];
        dot.isCurrent = i == step_;
        dot.width = dot.isCurrent ? kCurrentDotWidth : kDotSize;
        dot.height = kDotSize;
    }
    nav.stepLabel = loc("onboarding.stepLabel", step_ + 1, kStepCount);
    switch (step_) {
    case kWelcomeStep:
        nav.primaryTitle = loc("onboarding.welcome.btn");
        break;
    case kFinishStep:
        nav.primaryTitle = loc("onboarding.finish.btn");
        break;
    default:
        nav.primaryTitle = loc("onboarding.next");
        break;
    }
    nav.primarySymbol = step_ == kFinishStep ? "checkmark" : "arrow.right";
    return nav;
}

std::string OnboardingFlow::welcomeTitle() const {
    return loc("onboarding.welcome.title");
}

std::string OnboardingFlow::welcomeSubtitle() const {
    return loc("onboarding.welcome.subtitle");
}

std::vector<OnboardingBadge> OnboardingFlow::welcomeBadges() const {
    return {
        {"rectangle.topthird.inset.filled", loc("onboarding.welcome.feature1")},
        {"square.grid.2x2", loc("onboarding.welcome.feature2")},
        {"hand.raised", loc("onboarding.welcome.feature3")},
    };
}

std::string OnboardingFlow::legalNoticeMarkdown() const {
    return loc("onboarding.welcome.legal");
}

// The check is needed because reading an empty optional would be undefined.
std::string OnboardingFlow::legalDocumentTitle() const {
    return shownDocument_ ? loc(titleKey(*shownDocument_)) : std::string();
}

std::string OnboardingFlow::legalDocumentBackTitle() const {
    return loc("onboarding.back");
}

std::string OnboardingFlow::modulesTitle() const {
    return loc("onboarding.modules.title");
}

std::string OnboardingFlow::modulesSubtitle() const {
    return loc("onboarding.modules.subtitle");
}

std::vector<OnboardingModuleRow> OnboardingFlow::moduleRows() const {
    std::vector<OnboardingModuleRow> rows;
    for (const auto& manifest : offered_) {
        rows.push_back({manifest.id, manifest.symbol, manifest.localizedName(),
                        manifest.localizedDescription(), HubGalleryText::permissions(manifest),
                        isChosen(manifest.id)});
    }
    return rows;
}

std::string OnboardingFlow::finishTitle() const {
    return loc("onboarding.finish.title");
}

std::string OnboardingFlow::finishSubtitle() const {
    return loc("onboarding.finish.subtitle");
}

// Walks the offered modules rather than the chosen set, so the order is that of the rows: with the
// third and then the first switched on, the first is still listed first. Modules and symbols are
// filled in step, one entry each.
OnboardingSummary OnboardingFlow::summary() const {
    OnboardingSummary out;
    for (const auto& manifest : offered_) {
        if (!isChosen(manifest.id)) {
            continue;
        }
        out.modules.push_back(manifest.id);
        out.symbols.push_back(manifest.symbol);
        // The separator goes in only before a second or later name, so "A" and "B" give "A, B"
        // with nothing trailing.
        if (!out.accessibilityLabel.empty()) {
            out.accessibilityLabel += ", ";
        }
        out.accessibilityLabel += manifest.localizedName();
    }
    if (!out.isEmpty()) {
        const auto count = static_cast<std::int64_t>(out.modules.size());
        // The count is passed twice: as LocCount to pick the singular or plural text, and as the
        // number to put into it. With nothing chosen the text stays empty.
        out.countText = loc("onboarding.finish.modules", LocCount{count}, count);
    }
    return out;
}

std::string OnboardingFlow::openHubTitle() const {
    return loc("onboarding.finish.openHub");
}
