#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

class QSocketNotifier;
struct xcb_connection_t;

namespace platform {

// Whether a compositing manager runs on the X server's default screen, that
// is whether anyone owns the selection _NET_WM_CM_S<n>. The owner is
// followed through XFixes on a connection of our own, so a compositor that
// starts, stops or crashes later is seen as it happens, and nothing is
// asked or woken between changes. Main thread only, after the
// QGuiApplication; `onChange` must not destroy the watch.
class X11CompositorWatch final : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(bool compositing)>;

    // None off X11, without a reachable server or without XFixes. `onChange`
    // is called only when the answer changes, never from inside open.
    static std::unique_ptr<X11CompositorWatch> open(Handler onChange);
    ~X11CompositorWatch() override;
    X11CompositorWatch(const X11CompositorWatch&) = delete;
    X11CompositorWatch& operator=(const X11CompositorWatch&) = delete;

    bool isCompositing() const { return compositing_; }

private:
    X11CompositorWatch(xcb_connection_t* connection, std::uint32_t selection, std::uint8_t xfixesEvent,
                       Handler onChange);
    void read();
    void close();

    xcb_connection_t* connection_;
    std::uint32_t selection_;
    std::uint8_t xfixesEvent_;
    Handler onChange_;
    bool compositing_ = false;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
