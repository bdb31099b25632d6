#include "Platform/Linux/Qt/X11GlobalMouseEventMonitor.h"

#include "Platform/Linux/Qt/QtScreenCoordinates.h"
#include "Platform/Linux/Qt/X11OwnWindows.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

namespace {

// The physical button, as raw events carry it.
constexpr std::uint32_t kLeftButton = 1;

using Kind = XInput2RawEvents::Kind;

} // namespace

X11GlobalMouseEventMonitor::X11GlobalMouseEventMonitor(Logger logger) : logger_(std::move(logger)) {}

X11GlobalMouseEventMonitor::~X11GlobalMouseEventMonitor() {
    stop();
}

OnDemandSubject<Signal>& X11GlobalMouseEventMonitor::subject(Event event) {
    switch (event) {
    case Event::leftMouseDown:
        return downs_;
    case Event::leftMouseDragged:
        return drags_;
    case Event::leftMouseUp:
        break;
    }
    return ups_;
}

std::optional<Subscription> X11GlobalMouseEventMonitor::addGlobalMonitor(Event event,
                                                                         std::function<void()> handler) {
    auto subscription =
        subject(event).subscribe([handler = std::move(handler)](const Signal&) { handler(); });
    if (!subscription.isActive()) {
        return std::nullopt;
    }
    return subscription;
}

std::optional<Point> X11GlobalMouseEventMonitor::mouseLocation() const {
    if (qGuiApp == nullptr) {
        return std::nullopt;
    }
    // The centre of the pixel: the top row of a screen is then half a point
    // below its top edge, inside a zone that reaches up to that edge.
    return QtScreenCoordinates::toSystem(QPointF(QCursor::pos()) + QPointF(0.5, 0.5));
}

void X11GlobalMouseEventMonitor::unavailable(const char* message) {
    if (!loggedUnavailable_) {
        loggedUnavailable_ = true;
        logger_.info(message);
    }
}

bool X11GlobalMouseEventMonitor::start() {
    if (events_ != nullptr) {
        return true;
    }
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        unavailable("Sin servidor X: no se ven los arrastres de archivos hacia el notch");
        return false;
    }
    held_ = false;
    events_ = XInput2RawEvents::open(
        {Kind::buttonPress, Kind::buttonRelease},
        [this](const std::vector<XInput2RawEvents::Event>& events) { received(events); },
        [this] {
            logger_.error("Se perdió la conexión XInput 2: no se ven los arrastres de archivos");
            stop();
        });
    if (events_ == nullptr) {
        unavailable("Sin XInput 2: no se ven los arrastres de archivos hacia el notch");
        return false;
    }
    return true;
}

void X11GlobalMouseEventMonitor::stopUnlessWatched() {
    if (downs_.subscriberCount() + drags_.subscriberCount() + ups_.subscriberCount() == 0) {
        stop();
    }
}

void X11GlobalMouseEventMonitor::stop() {
    events_.reset();
    held_ = false;
}

void X11GlobalMouseEventMonitor::setHeld(bool held) {
    if (held_ == held || events_ == nullptr) {
        return;
    }
    held_ = held;
    std::vector<Kind> kinds{Kind::buttonPress, Kind::buttonRelease};
    if (held) {
        kinds.push_back(Kind::motion);
    }
    if (!events_->select(kinds) && held) {
        logger_.error("XInput 2 no da el movimiento del puntero: no se sigue el arrastre");
    }
}

void X11GlobalMouseEventMonitor::received(const std::vector<XInput2RawEvents::Event>& events) {
    // Handlers may end their monitors, and with the last one this source:
    // each step asks again whether it still runs.
    bool moved = false;
    const auto flushMoves = [&] {
        // A fast mouse sends hundreds of raw events a second: one move per burst.
        if (std::exchange(moved, false) && held_) {
            drags_.send(Signal{});
        }
    };
    for (const auto& event : events) {
        if (events_ == nullptr) {
            return;
        }
        switch (event.kind) {
        case Kind::motion:
            moved = moved || held_;
            break;
        case Kind::buttonPress:
            if (event.detail != kLeftButton) {
                break;
            }
            flushMoves();
            // A raw press carries no position: where the pointer is now
            // stands for where it was then.
            if (isPointerOverOwnWindow()) {
                setHeld(false);
                break;
            }
            setHeld(true);
            downs_.send(Signal{});
            break;
        case Kind::buttonRelease:
            if (event.detail != kLeftButton) {
                break;
            }
            flushMoves();
            if (held_) {
                setHeld(false);
                ups_.send(Signal{});
            }
            break;
        }
    }
    if (events_ != nullptr) {
        flushMoves();
    }
}

} // namespace platform
