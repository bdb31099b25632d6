#pragma once

#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"

// One timeline counted as visible by the now-playing service for as long as
// the guard lives: made, it reports the timeline shown; gone, hidden. A view
// keeps one while it is on screen, so a view destroyed while shown (a page
// switch, the notch closing) still counts as gone and the ticker never runs
// for a timeline nobody sees. Main thread only; the service must outlive it.
class TimelineVisibilityGuard final {
public:
    explicit TimelineVisibilityGuard(AudioMediaServiceProtocol& service) : service_(service) {
        service_.timelineDidAppear();
    }
    ~TimelineVisibilityGuard() { service_.timelineDidDisappear(); }
    TimelineVisibilityGuard(const TimelineVisibilityGuard&) = delete;
    TimelineVisibilityGuard& operator=(const TimelineVisibilityGuard&) = delete;

private:
    AudioMediaServiceProtocol& service_;
};
