#pragma once

#include "Platform/GlobalMouseEventMonitor.h"
#include "Platform/Linux/Qt/XInput2RawEvents.h"
#include "Platform/Logger.h"

#include <QObject>
#include <memory>
#include <vector>

namespace platform {

// The left button on the X11 desktop (XWayland included), seen as XInput 2
// raw events from the root window on a connection of our own. A press over
// one of this process's windows is not reported (see X11OwnWindows), nor are
// the moves and the release that follow it. Motion is asked of the server
// only from a reported press to its release, so a pointer that moves with no
// button held costs nothing. Watches only while someone monitors. Without
// X11 or XInput 2 there is no monitor, said once in the log. Construct and
// use on the main thread after the QGuiApplication.
class X11GlobalMouseEventMonitor final : public QObject, public GlobalMouseEventMonitor {
    Q_OBJECT

public:
    explicit X11GlobalMouseEventMonitor(Logger logger);
    ~X11GlobalMouseEventMonitor() override;

    std::optional<Subscription> addGlobalMonitor(Event event, std::function<void()> handler) override;
    std::optional<Point> mouseLocation() const override;

    bool isWatching() const { return events_ != nullptr; }
    // Whether motion is asked of the server now: from a reported press to its release.
    bool isFollowingMotion() const { return held_; }

private:
    bool start();
    void stopUnlessWatched();
    void stop();
    void received(const std::vector<XInput2RawEvents::Event>& events);
    void setHeld(bool held);
    void unavailable(const char* message);
    OnDemandSubject<Signal>& subject(Event event);

    Logger logger_;
    std::unique_ptr<XInput2RawEvents> events_;
    bool held_ = false;
    bool loggedUnavailable_ = false;
    OnDemandSubject<Signal> downs_{[this] { return start(); }, [this] { stopUnlessWatched(); }};
    OnDemandSubject<Signal> drags_{[this] { return start(); }, [this] { stopUnlessWatched(); }};
    OnDemandSubject<Signal> ups_{[this] { return start(); }, [this] { stopUnlessWatched(); }};
};

} // namespace platform
