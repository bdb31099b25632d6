#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenterProtocol.h"
#include "Platform/BootTimeScheduler.h"

#include <memory>

namespace platform {
class Workspace;
}

// Short notices in the notch, one on screen and at most one waiting (see
// the protocol for the queueing rule). Each notice goes by itself after
// `duration` seconds, `actionExtra` more when it carries a button. The wait
// is measured on the boot-time clock: a notice whose time ran out while the
// machine slept is gone when it wakes. Notices live in memory only.
//
// `shared()` is the centre the composition root built with
// `defaultDuration`. Main thread only; the scheduler and the workspace must
// outlive the centre.
class ZodizNoticeCenter final : public ZodizNoticeCenterProtocol, public SharedInstance<ZodizNoticeCenter> {
public:
    static constexpr double defaultDuration = 4.0;
    static constexpr double actionExtra = 3.0;

    using SharedInstance<ZodizNoticeCenter>::shared;

    // `duration` is a positive number of seconds; anything else counts as
    // `defaultDuration`.
    ZodizNoticeCenter(platform::BootTimeScheduler& scheduler, platform::Workspace& workspace,
                      double duration = defaultDuration);
    ~ZodizNoticeCenter() override;
    ZodizNoticeCenter(const ZodizNoticeCenter&) = delete;
    ZodizNoticeCenter& operator=(const ZodizNoticeCenter&) = delete;

    platform::Published<std::optional<ZodizNotice>>& current() override { return current_; }
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }

    using ZodizNoticeCenterProtocol::show;
    void show(const std::string& text, std::optional<TavrinNoticeAction> action) override;
    void dismiss() override;
    // run(action), then dismiss().
    void perform(TavrinNoticeAction action) override;

    // Carries out the action itself, touching no centre. openTrash shows
    // the user's Trash through the workspace; whether it managed to is not
    // looked at.
    static void run(TavrinNoticeAction action, platform::Workspace& workspace);

    // The notice waiting for the one on screen to end; none when none waits.
    const std::optional<ZodizNotice>& waiting() const { return waiting_; }
    // Whether an automatic dismissal is pending.
    bool isDismissalPending() const { return dismissTask_.isScheduled(); }

    // The whole milliseconds a notice stays on screen.
    static long long displayMilliseconds(double duration, bool hasAction);

private:
    void present(ZodizNotice notice);

    platform::BootTimeScheduler& scheduler_;
    platform::Workspace& workspace_;
    double duration_;
    platform::Published<std::optional<ZodizNotice>> current_;
    platform::Subject<platform::Signal> willChange_;
    platform::SubscriptionSet forward_;
    platform::BootTimeJob dismissTask_;
    std::optional<ZodizNotice> waiting_;
    // Lets a dismissal that runs after the centre went do nothing.
    std::shared_ptr<ZodizNoticeCenter*> self_;
};
