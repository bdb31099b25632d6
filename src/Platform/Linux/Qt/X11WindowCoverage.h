#pragma once

#include "Platform/WindowCoverage.h"

#include <QObject>
#include <cstdint>
#include <map>
#include <memory>

class QSocketNotifier;
struct xcb_connection_t;

namespace platform {

// Coverage as the X server tells it: a watched window's visibility changes
// (VisibilityNotify) arrive on a connection of our own, which selects them
// on the window beside whatever Qt's connection selects, so Qt's own event
// mask is never touched. Nothing is asked or woken between changes. Under a
// compositor the server reports every window as unobscured, so nothing
// counts as covered there. Without X11 every window stays uncovered. Main
// thread only, after the QGuiApplication.
class X11WindowCoverage final : public QObject, public WindowCoverage {
    Q_OBJECT

public:
    X11WindowCoverage();
    ~X11WindowCoverage() override;
    X11WindowCoverage(const X11WindowCoverage&) = delete;
    X11WindowCoverage& operator=(const X11WindowCoverage&) = delete;

    Subscription watch(std::uint64_t nativeWindow, std::function<void(bool covered)> onChange) override;

private:
    struct Watched {
        bool covered = false;
        std::map<std::uint64_t, std::function<void(bool)>> handlers;
    };

    void select(std::uint32_t window, bool on);
    void read();
    void close();

    xcb_connection_t* connection_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    std::map<std::uint32_t, Watched> windows_;
    std::uint64_t nextHandler_ = 0;
    // Lets a subscription that outlives the backend find out.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform
