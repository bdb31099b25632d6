#pragma once

#include "Platform/ScrollWheelMonitor.h"

#include <QObject>
#include <QPointer>

class QWheelEvent;
class QWidget;
class QWindow;

namespace platform {

// The scroll events of one top-level widget's window, read before Qt hands
// them to the widget under the pointer: an event a handler swallows never
// reaches the views. Each QWheelEvent becomes a ScrollEvent with the location
// in the window's bottom-left coordinates, whether the widget under the
// pointer lies in a QAbstractScrollArea, and the momentum that follows a
// touchpad swipe as its own phase. Main thread only; the widget may go away
// first (the monitor then sees nothing).
class QtScrollWheelMonitor final : public QObject, public ScrollWheelMonitor {
    Q_OBJECT

public:
    explicit QtScrollWheelMonitor(QWidget& window);
    ~QtScrollWheelMonitor() override;

    std::uint64_t windowID() const override { return windowID_; }
    Subscription monitorScrollWheel(Handler handler) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The event as the system reads it, for a wheel event of `window`.
    static ScrollEvent translate(const QWheelEvent& event, QWidget& window, std::uint64_t windowID,
                                 bool& inMomentum);
    // Filters the window unless it does already, so each new monitor puts the
    // filter back on a window Qt has recreated. Always true: a widget without
    // a window yet is filtered once a later monitor finds one.
    bool install();
    void uninstall();

    QPointer<QWidget> widget_;
    QPointer<QWindow> filtered_;
    std::uint64_t windowID_;
    bool inMomentum_ = false;
    OnDemandSubject<ScrollEvent, bool> handlers_{[this] { return install(); }, [this] { uninstall(); }};
};

} // namespace platform
