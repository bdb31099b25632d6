#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
struct xcb_connection_t;

namespace platform {

// The root window's XInput 2 raw events of the kinds asked for, on an X
// connection of our own, so that they arrive whatever window the pointer is
// over and whoever grabs it. The socket is read as the main loop finds it
// readable; each burst is handed on at once. Main thread only, after the
// QGuiApplication.
class XInput2RawEvents final : public QObject {
    Q_OBJECT

public:
    enum class Kind { motion, buttonPress, buttonRelease };
    struct Event {
        Kind kind;
        // The button of a press or a release.
        std::uint32_t detail;
    };
    // The detail of each event of the burst: the button of a press.
    using Handler = std::function<void(const std::vector<std::uint32_t>& details)>;
    // The burst's events in the order the server sent them.
    using EventsHandler = std::function<void(const std::vector<Event>& events)>;

    // None without an X server (another platform, or none reachable) or
    // without XInput 2.2. `onLost` is told once if the connection breaks
    // later; the source is then dead and may be destroyed, even from there.
    static std::unique_ptr<XInput2RawEvents> open(Kind kind, Handler onEvents, std::function<void()> onLost);
    static std::unique_ptr<XInput2RawEvents> open(const std::vector<Kind>& kinds, EventsHandler onEvents,
                                                  std::function<void()> onLost);
    ~XInput2RawEvents() override;
    XInput2RawEvents(const XInput2RawEvents&) = delete;
    XInput2RawEvents& operator=(const XInput2RawEvents&) = delete;

    // Asks for these kinds from now on, in place of the earlier ones; events
    // of the earlier kinds that are already on their way are dropped. False
    // when the server refused or the connection is gone.
    bool select(const std::vector<Kind>& kinds);

private:
    XInput2RawEvents(xcb_connection_t* connection, std::uint8_t opcode, EventsHandler onEvents,
                     std::function<void()> onLost);
    void read();
    void close();

    xcb_connection_t* connection_;
    std::uint8_t opcode_;
    std::uint32_t selected_ = 0;
    EventsHandler onEvents_;
    std::function<void()> onLost_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
