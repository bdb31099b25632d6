#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
struct xcb_connection_t;

namespace platform {

// The root window's XInput 2 raw events of one kind, on an X connection of our
// own, so that they arrive whatever window the pointer is over and whoever
// grabs it. The socket is read as the main loop finds it readable; each burst
// is handed on at once. Main thread only, after the QGuiApplication.
class XInput2RawEvents final : public QObject {
    Q_OBJECT

public:
    enum class Kind { motion, buttonPress };
    // The detail of each event of the burst: the button of a press.
    using Handler = std::function<void(const std::vector<std::uint32_t>& details)>;

    // None without an X server (another platform, or none reachable) or
    // without XInput 2.2. `onLost` is told once if the connection breaks
    // later; the source is then dead and may be destroyed, even from there.
    static std::unique_ptr<XInput2RawEvents> open(Kind kind, Handler onEvents, std::function<void()> onLost);
    ~XInput2RawEvents() override;
    XInput2RawEvents(const XInput2RawEvents&) = delete;
    XInput2RawEvents& operator=(const XInput2RawEvents&) = delete;

private:
    XInput2RawEvents(xcb_connection_t* connection, std::uint8_t opcode, std::uint16_t eventType,
                     Handler onEvents, std::function<void()> onLost);
    void read();
    void close();

    xcb_connection_t* connection_;
    std::uint8_t opcode_;
    std::uint16_t eventType_;
    Handler onEvents_;
    std::function<void()> onLost_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
