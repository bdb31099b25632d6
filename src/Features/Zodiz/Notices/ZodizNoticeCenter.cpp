/*
 * Runs the notice slot: show() trims the text, then either parks the notice in waiting_ or hands
 * it to present(), which publishes it and starts its timer. The timer and perform() both end a
 * notice through dismiss(), which brings up the waiting one. The timer's job holds a weak pointer
 * and the notice's id, so a late run touches neither a destroyed centre nor a newer notice.
 */
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"

#include "Features/ZodizOverlay/ViewModels/ZodizClosedStateRules.h"
#include "Platform/Identifiers.h"
#include "Platform/Workspace.h"

#include <cmath>
#include <limits>

ZodizNoticeCenter::ZodizNoticeCenter(platform::BootTimeScheduler& scheduler, platform::Workspace& workspace,
                                     double duration)
    : scheduler_(scheduler), workspace_(workspace),
      duration_(std::isfinite(duration) && duration > 0 ? duration : defaultDuration),
      self_(std::make_shared<ZodizNoticeCenter*>(this)) {
    forward_.add(current_.subscribeWillChange([this](const auto&) { willChange_.send({}); }));
}

ZodizNoticeCenter::~ZodizNoticeCenter() {
    *self_ = nullptr;
}

long long ZodizNoticeCenter::displayMilliseconds(double duration, bool hasAction) {
    // A duration of 4 seconds gives 4000, or 7000 with a button.
    const double ms = (duration + (hasAction ? actionExtra : 0.0)) * 1000.0;
    // Cut toward zero; a duration too long for the count stays as long as it can.
    if (!(ms < static_cast<double>(std::numeric_limits<long long>::max()))) {
        // The negated comparison sends NaN here as well, which must not reach the integer cast
        // below.
        return std::numeric_limits<long long>::max();
    }
    return ms <= 0 ? 0 : static_cast<long long>(ms);
}

void ZodizNoticeCenter::show(const std::string& text, std::optional<TavrinNoticeAction> action) {
    auto trimmedText = ZodizClosedStateRules::trimmed(text);
    if (trimmedText.empty()) {
        return;
    }
    ZodizNotice notice{platform::makeUUIDString(), std::move(trimmedText), action};
    // A plain notice never cuts short one that offers a button: it waits.
    const auto& shown = current_.get();
    if (!notice.action && shown && shown->action) {
        // Overwrites a plain notice already waiting, so only the latest is kept.
        waiting_ = std::move(notice);
        return;
    }
    present(std::move(notice));
}

void ZodizNoticeCenter::present(ZodizNotice notice) {
    // Copied now, because the notice is moved away before the job captures the id.
    const auto id = notice.id;
    const bool hasAction = notice.action.has_value();
    current_.set(std::move(notice));
    dismissTask_.cancel();
    const double seconds = static_cast<double>(displayMilliseconds(duration_, hasAction)) / 1000.0;
    std::weak_ptr<ZodizNoticeCenter*> weak = self_;
    dismissTask_ = platform::BootTimeJob::after(scheduler_, seconds, [weak, id] {
        const auto self = weak.lock();
        if (!self || *self == nullptr) {
            return;
        }
        ZodizNoticeCenter& center = **self;
        // A job that outlived its notice leaves the newer one alone.
        if (center.current_.get() && center.current_.get()->id == id) {
            center.dismiss();
        }
    });
}

void ZodizNoticeCenter::dismiss() {
    dismissTask_.cancel();
    current_.set(std::nullopt);
    if (waiting_) {
        auto next = std::move(*waiting_);
        // A moved-from optional still holds a value, so without the reset the next dismiss() would
        // present this slot again.
        waiting_.reset();
        present(std::move(next));
    }
}

void ZodizNoticeCenter::perform(TavrinNoticeAction action) {
    run(action, workspace_);
    dismiss();
}

void ZodizNoticeCenter::run(TavrinNoticeAction action, platform::Workspace& workspace) {
    switch (action) {
    case TavrinNoticeAction::openTrash:
        workspace.openTrash();
        break;
    }
}
