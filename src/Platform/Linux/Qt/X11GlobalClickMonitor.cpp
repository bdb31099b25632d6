/*
 * Passes raw button presses on to subscribers when the pointer is outside this process's windows.
 * The subject opens the event source through start and drops it through stop, and a lost
 * connection drops it too. Whether events_ is set is the whole running state, so a later start
 * opens a new source.
 */
#include "Platform/Linux/Qt/X11GlobalClickMonitor.h"

#include "Platform/Linux/Qt/QtX11Connection.h"
#include "Platform/Linux/Qt/X11OwnWindows.h"
#include "Platform/Linux/Qt/XInput2RawEvents.h"

#include <QGuiApplication>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

constexpr std::uint32_t kLeftButton = 1;
constexpr std::uint32_t kRightButton = 3;

} // namespace

X11GlobalClickMonitor::X11GlobalClickMonitor(Logger logger) : logger_(std::move(logger)) {}

X11GlobalClickMonitor::~X11GlobalClickMonitor() {
    stop();
}

std::optional<Subscription> X11GlobalClickMonitor::monitorMouseDownOutside(std::function<void()> handler) {
    auto subscription = clicks_.subscribe([handler = std::move(handler)](const Signal&) { handler(); });
    if (!subscription.isActive()) {
        return std::nullopt;
    }
    return subscription;
}

void X11GlobalClickMonitor::unavailable(const char* message) {
    // One flag serves both messages: whichever reason comes first is logged, and later failed
    // starts stay quiet.
    if (!loggedUnavailable_) {
        loggedUnavailable_ = true;
        logger_.info(message);
    }
}

bool X11GlobalClickMonitor::start() {
    if (events_ != nullptr) {
        return true;
    }
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        unavailable("Sin servidor X: no se vigilan los clics fuera de Tavrin");
        return false;
    }
    events_ = XInput2RawEvents::open(
        XInput2RawEvents::Kind::buttonPress,
        [this](const std::vector<std::uint32_t>& buttons) { pressed(buttons); },
        [this] {
            logger_.error("Se perdió la conexión XInput 2: no se vigilan los clics fuera de Tavrin");
            stop();
        });
    if (events_ == nullptr) {
        unavailable("Sin XInput 2: no se vigilan los clics fuera de Tavrin");
        return false;
    }
    return true;
}

void X11GlobalClickMonitor::stop() {
    // Harmless when already empty, as when the destructor follows a lost connection.
    events_.reset();
}

void X11GlobalClickMonitor::pressed(const std::vector<std::uint32_t>& buttons) {
    // Raw events carry the physical button: a left-handed mapping swaps 1
    // and 3, which are both wanted anyway.
    const auto presses = std::count_if(buttons.begin(), buttons.end(), [](std::uint32_t button) {
        // A batch of 1, 2, 3 counts two presses, and each handler is called twice.
        return button == kLeftButton || button == kRightButton;
    });
    // Leaves before the pointer query, so wheel and middle buttons cost no round trip.
    if (presses == 0) {
        return;
    }
    // A raw press carries no position: where the pointer is now stands for
    // where it was then.
    if (qtX11Connection() == nullptr || isPointerOverOwnWindow()) {
        // Without Qt's connection isPointerOverOwnWindow answers false, which would pass for a
        // click outside; hence the separate test.
        return;
    }
    for (long i = 0; i < presses; ++i) {
        clicks_.send(Signal{});
    }
}

} // namespace platform
