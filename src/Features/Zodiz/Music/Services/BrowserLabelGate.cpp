/*
 * Takes each snapshot through up to three stages: the settler decides whether it passes or waits,
 * a timer ends the wait, and the browser's tabs then decide which label is applied. One delivery
 * number and one timer serve all stages, so a newer submit or a cancel makes every outstanding
 * callback stop. Callbacks hold a weak handle to the gate and check it and the number before doing
 * anything. The last real label of each browser is kept as a second candidate for the comparison
 * with the tabs.
 */
#include "Features/Zodiz/Music/Services/BrowserLabelGate.h"

#include "Core/Localization/Loc.h"
#include "Features/Zodiz/Music/Models/TrackText.h"

#include <algorithm>
#include <utility>

namespace {

using Weak = std::weak_ptr<BrowserLabelGate*>;

// The gate holds the only strong reference to the handle, so a failed lock means that the gate has
// been destroyed.
BrowserLabelGate* alive(const Weak& weak) {
    auto strong = weak.lock();
    return strong ? *strong : nullptr;
}

bool shownIs(const std::optional<TrackInfo>& shown, const TrackInfo& reference) {
    return shown.has_value() && *shown == reference;
}

} // namespace

BrowserLabelGate::BrowserLabelGate(platform::RunLoop& runLoop, const platform::Clock& clock)
    : runLoop_(runLoop), clock_(clock), self_(std::make_shared<BrowserLabelGate*>(this)) {}

BrowserLabelGate::~BrowserLabelGate() = default;

void BrowserLabelGate::submit(std::optional<NowPlayingSnapshot> snapshot,
                              const std::optional<TrackInfo>& shown, Apply apply) {
    // Comes before the decision, so the label on screen is already remembered when a later
    // snapshot replaces it.
    remember(shown);
    // Cancelling the timer does not stop a tab read already under way; the new number does,
    // because its callback compares it.
    ++delivery_;
    timer_.cancel();
    const double now = clock_.monotonic();
    auto decision = settler_.receive(std::move(snapshot), shown, now);
    // Snapshots that the settler lets through go straight to the caller, without a look at the
    // tabs.
    if (auto* passNow = std::get_if<BrowserLabelSettler::Apply>(&decision)) {
        if (apply) {
            apply(std::move(passNow->snapshot));
        }
        return;
    }
    const double until = std::get<BrowserLabelSettler::Hold>(decision).until;
    Weak weak = self_;
    const auto delivery = delivery_;
    // The timer is set anew for each held snapshot but aims at the settler's deadline. With the
    // deadline at 10.7, a repeat of the same label at 10.5 waits only 0.2 s. A deadline already
    // past gives a delay of 0.
    timer_ = platform::Timer::after(runLoop_, std::max(0.0, until - now),
                                    [weak, delivery, shown, apply = std::move(apply)] {
                                        auto* self = alive(weak);
                                        if (self == nullptr || self->delivery_ != delivery) {
                                            return;
                                        }
                                        if (auto held = self->settler_.takePending()) {
                                            self->deliver(std::move(*held), shown, apply, true, delivery);
                                        }
                                    });
}

void BrowserLabelGate::cancel() {
    ++delivery_;
    timer_.cancel();
    settler_.reset();
}

void BrowserLabelGate::remember(const std::optional<TrackInfo>& shown) {
    // Labels are filed by browser identifier, so a track without one cannot be remembered.
    if (!shown || shown->appType.kind != MusicAppType::Kind::browser || !shown->bundleIdentifier) {
        return;
    }
    if (TrackText::canonicallyEqual(shown->artist, loc("music.webMedia"))) {
        return; // the placeholder names no label worth keeping
    }
    lastLabels_.insert_or_assign(*shown->bundleIdentifier, *shown);
}

// Collects the candidates in order of preference: the track on screen if it comes from the same
// player, then the remembered label unless it is the same. The order matters, since
// BrowserTabTitleCheck::reference takes the first match and falls back to the first entry.
std::vector<TrackInfo> BrowserLabelGate::referenceLabels(const NowPlayingSnapshot& snapshot,
                                                         const std::optional<TrackInfo>& shown) const {
    std::vector<TrackInfo> labels;
    if (shown && shown->bundleIdentifier == snapshot.bundleIdentifier) {
        labels.push_back(*shown);
    }
    if (snapshot.bundleIdentifier) {
        const auto last = lastLabels_.find(*snapshot.bundleIdentifier);
        if (last != lastLabels_.end() && (labels.empty() || !(labels.front() == last->second))) {
            labels.push_back(last->second);
        }
    }
    return labels;
}

// Judges a settled snapshot against the tabs, at most twice: the first pass may schedule a second,
// which runs with mayRecheck false and schedules nothing.
void BrowserLabelGate::deliver(NowPlayingSnapshot snapshot, std::optional<TrackInfo> shown, Apply apply,
                               bool mayRecheck, unsigned delivery) {
    auto labels = referenceLabels(snapshot, shown);
    // With nothing to compare against, or no way to read tabs, the snapshot goes on as it came.
    if (labels.empty() || !tabReader) {
        if (apply) {
            apply(std::move(snapshot));
        }
        return;
    }
    Weak weak = self_;
    // Copied beforehand because the snapshot is moved into the callback within the same call.
    const auto bundleIdentifier = snapshot.bundleIdentifier;
    tabReader(bundleIdentifier, [weak, delivery, snapshot = std::move(snapshot), shown = std::move(shown),
                                 labels = std::move(labels), apply = std::move(apply),
                                 mayRecheck](std::optional<BrowserTabTitleCheck::Tabs> tabs) mutable {
        auto* self = alive(weak);
        if (self == nullptr || self->delivery_ != delivery) {
            return; // cancelled while the tabs were read
        }
        const auto pass = [&](std::optional<NowPlayingSnapshot> s) {
            if (apply) {
                apply(std::move(s));
            }
        };
        if (!tabs) {
            // Tabs that cannot be read leave the first pass's snapshot as it
            // came; a re-check that cannot read them changes nothing.
            if (mayRecheck) {
                pass(std::move(snapshot));
            }
            return;
        }
        const auto reference = BrowserTabTitleCheck::reference(labels, *tabs);
        if (!reference) {
            pass(std::move(snapshot));
            return;
        }
        if (BrowserTabTitleCheck::verdict(snapshot, *reference, *tabs) ==
            BrowserTabTitleCheck::Verdict::useSnapshot) {
            pass(std::move(snapshot));
            return;
        }
        // When the snapshot has no duration and the reference is already on screen, nothing is
        // applied and the label stays. Otherwise the snapshot goes on under the reference label.
        // If the durations forbid that, the snapshot itself passes, unless the reference is
        // already on screen, in which case nothing is applied yet.
        if (!(snapshot.durationSeconds <= 0 && shownIs(shown, *reference))) {
            if (auto kept = BrowserTabTitleCheck::keepingShownLabel(snapshot, *reference)) {
                pass(std::move(kept));
            } else if (!shownIs(shown, *reference)) {
                pass(std::move(snapshot));
                return;
            }
        }
        if (!mayRecheck) {
            return;
        }
        // The second pass gets the source's own snapshot, not the relabelled one, so a tab title
        // that has caught up by then can still let the new label through.
        self->timer_ = platform::Timer::after(self->runLoop_, self->recheckSeconds,
                                              [weak, delivery, snapshot = std::move(snapshot),
                                               shown = std::move(shown), apply = std::move(apply)] {
                                                  auto* gate = alive(weak);
                                                  if (gate != nullptr && gate->delivery_ == delivery) {
                                                      gate->deliver(snapshot, shown, apply, false, delivery);
                                                  }
                                              });
    });
}
