#pragma once

#include "Platform/GlobalClickMonitor.h"
#include "Platform/Logger.h"

#include <QObject>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class XInput2RawEvents;

// Left and right presses anywhere on the X11 desktop (XWayland included),
// seen as XInput 2 raw button presses from the root window on a connection of
// our own. A press counts as outside when the pointer at that moment lies in
// none of this process's visible top-level windows, or only in a part of one
// that lets presses through to what is below (see X11PanelWindow). Watches
// only while someone monitors. Without X11 or XInput 2 there is no monitor,
// said once in the log. Construct and use on the main thread after the
// QGuiApplication.
class X11GlobalClickMonitor final : public QObject, public GlobalClickMonitor {
    Q_OBJECT

public:
    explicit X11GlobalClickMonitor(Logger logger);
    ~X11GlobalClickMonitor() override;

    std::optional<Subscription> monitorMouseDownOutside(std::function<void()> handler) override;

    bool isWatching() const { return events_ != nullptr; }
    // Whether a press at `globalPosition` (Qt's global coordinates) misses
    // every window of ours that would take it.
    static bool liesOutsideOwnWindows(QPoint globalPosition);

private:
    // Watches presses unless it does already; false when they cannot be
    // watched. A connection lost while watched is opened again for the next monitor.
    bool start();
    void stop();
    void pressed(const std::vector<std::uint32_t>& buttons);
    void unavailable(const char* message);

    Logger logger_;
    std::unique_ptr<XInput2RawEvents> events_;
    bool loggedUnavailable_ = false;
    OnDemandSubject<Signal> clicks_{[this] { return start(); }, [this] { stop(); }};
};

} // namespace platform
