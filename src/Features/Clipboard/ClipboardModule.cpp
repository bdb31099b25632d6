/*
 * Turns the sizes of the two history lists into change events. activate() subscribes through the
 * publisher, by default one that pairs the installed service's lists, and each new pair of counts
 * goes to receive(). That compares it with the baseline, publishes what changes() reports and
 * keeps the pair as the next baseline. The first pair after activation only sets the baseline, so
 * history that is already there raises no event.
 */
#include "Features/Clipboard/ClipboardModule.h"

#include "Core/Modules/TavrinCore.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"

#include <utility>

namespace {

const TavrinParticipant kClipboard = TavrinParticipant::module(TavrinModuleID::clipboard);

// Reports one event per step, however large, carrying the new count: 3 to 5 gives a single added
// with 5, 2 to 1 gives removed with 1, and 1 to 0 gives cleared with 0. Equal counts add nothing.
void appendChange(std::vector<TavrinClipboardChange>& out, int previous, int current,
                  TavrinClipboardChange::Content content) {
    using Kind = TavrinClipboardChange::Kind;
    if (current > previous) {
        out.push_back({Kind::added, content, current});
    } else if (current < previous) {
        out.push_back({current == 0 ? Kind::cleared : Kind::removed, content, current});
    }
}

} // namespace

ClipboardModule::ClipboardModule(TavrinCore& core, CountsPublisher counts)
    : manifest_(TavrinModuleManifest::manifest(TavrinModuleID::clipboard)), core_(core),
      counts_(counts ? std::move(counts) : liveCounts()), self_(std::make_shared<ClipboardModule*>(this)) {}

ClipboardModule::~ClipboardModule() {
    subscription_.cancel();
}

ClipboardModule::CountsPublisher ClipboardModule::liveCounts() {
    return [](std::function<void(const Counts&)> handler) -> platform::Subscription {
        if (!ClipboardMonitorService::hasShared()) {
            return {};
        }
        auto& service = ClipboardMonitorService::shared();
        // Paired by latest value: both lists deliver at once on subscription,
        // and the pair goes out from then on whenever either delivers.
        struct Latest {
            std::optional<int> texts;
            std::optional<int> images;
            std::function<void(const Counts&)> handler;
            // Stays silent until both lists have delivered, so no handler sees a pair with one
            // count still unknown.
            void send() const {
                if (texts && images) {
                    handler(Counts{*texts, *images});
                }
            }
        };
        auto latest = std::make_shared<Latest>();
        latest->handler = std::move(handler);
        auto texts = service.items().subscribe([latest](const std::vector<TextItem>& list) {
            latest->texts = static_cast<int>(list.size());
            latest->send();
        });
        auto images = service.imageItems().subscribe([latest](const std::vector<ImageClipItem>& list) {
            latest->images = static_cast<int>(list.size());
            latest->send();
        });
        auto both = std::make_shared<std::pair<platform::Subscription, platform::Subscription>>(
            std::move(texts), std::move(images));
        // Folds the two subscriptions into one, so a single cancel ends both.
        return platform::Subscription([both] {
            both->first.cancel();
            both->second.cancel();
        });
    };
}

void ClipboardModule::activate() {
    // Must come before subscribing: the publisher delivers at once, and a later reset would wipe
    // out that first pair. Changes made while the module was inactive are thus not reported.
    baseline_.reset();
    // The handler holds the module weakly, so a delivery after its destruction finds nothing to
    // lock and is ignored.
    std::weak_ptr<ClipboardModule*> weak = self_;
    // Equal consecutive values are dropped: a pin or a repeated copy changes
    // neither count and says nothing.
    auto last = std::make_shared<std::optional<Counts>>();
    subscription_ = counts_([weak, last](const Counts& counts) {
        if (*last == counts) {
            return;
        }
        *last = counts;
        if (auto self = weak.lock()) {
            (*self)->receive(counts);
        }
    });
}

void ClipboardModule::deactivate() {
    subscription_.cancel();
    baseline_.reset();
}

void ClipboardModule::receive(const Counts& counts) {
    if (baseline_) {
        for (const auto& change : changes(*baseline_, counts)) {
            core_.bus().publish(TavrinEvent::clipboardChanged(change), kClipboard);
        }
    }
    baseline_ = counts;
}

std::vector<TavrinClipboardChange> ClipboardModule::changes(const Counts& previous, const Counts& current) {
    std::vector<TavrinClipboardChange> out;
    appendChange(out, previous.texts, current.texts, TavrinClipboardChange::Content::text);
    appendChange(out, previous.images, current.images, TavrinClipboardChange::Content::image);
    return out;
}
