#pragma once

#include "Core/Modules/TavrinAction.h"
#include "Features/Zodiz/Notices/ZodizNotice.h"
#include "Platform/Published.h"

#include <optional>
#include <string>

// The notch's one notice slot. A notice shows at once, replacing the one on
// screen, unless it has no action while the one on screen has: then it
// waits, in a single slot, for that one to be dismissed. Main thread only.
class ZodizNoticeCenterProtocol {
public:
    virtual ~ZodizNoticeCenterProtocol() = default;

    // The notice now shown; none when nothing shows. Every assignment is
    // announced, the ones to none included.
    virtual platform::Published<std::optional<ZodizNotice>>& current() = 0;
    // Sent before any published change of the centre.
    virtual platform::Subject<platform::Signal>& objectWillChange() = 0;

    // Shows (or queues) a new notice with the text trimmed at both ends; a
    // text that is blank once trimmed changes nothing.
    virtual void show(const std::string& text, std::optional<TavrinNoticeAction> action) = 0;
    void show(const std::string& text) { show(text, std::nullopt); }
    // Clears the notice shown, then presents the waiting one at once.
    virtual void dismiss() = 0;
    // Carries out `action`, then dismisses whatever notice shows, whether or
    // not it is the one that offered the action.
    virtual void perform(TavrinNoticeAction action) = 0;
};
