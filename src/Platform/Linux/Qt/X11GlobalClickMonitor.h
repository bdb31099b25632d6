#pragma once

#include "Platform/GlobalClickMonitor.h"
#include "Platform/Logger.h"

#include <QObject>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class XInput2RawEvents;

// Left and right presses anywhere on the X11 desktop (XWayland included),
// seen as XInput 2 raw button presses from the root window on a connection of
// our own. A press counts as outside when the top-level window the X server
// finds under the pointer at that moment is not one of this process's: the
// topmost there, passing over parts that let presses through (see
// X11PanelWindow), and counting a window manager's frame as the window it
// holds. Watches only while someone monitors. Without X11 or XInput 2 there
// is no monitor, said once in the log. Construct and use on the main thread
// after the QGuiApplication.
class X11GlobalClickMonitor final : public QObject, public GlobalClickMonitor {
    Q_OBJECT

public:
    explicit X11GlobalClickMonitor(Logger logger);
    ~X11GlobalClickMonitor() override;

    std::optional<Subscription> monitorMouseDownOutside(std::function<void()> handler) override;

    bool isWatching() const { return events_ != nullptr; }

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
