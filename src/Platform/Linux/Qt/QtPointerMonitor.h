#pragma once

#include "Platform/Logger.h"
#include "Platform/PointerMonitor.h"

#include <QObject>
#include <QPoint>
#include <memory>
#include <optional>

class QTimer;

namespace platform {

class XInput2RawEvents;

// Pointer moves anywhere on the desktop. Under X11 (XWayland included) the
// moves come as XInput 2 raw motion from the root window, on a connection of
// our own; each burst is read as one pointer position. Where XInput 2 is not
// there, the pointer is polled at `pollInterval`. Either runs only while
// someone monitors. Construct and use on the main thread after the QGuiApplication.
class QtPointerMonitor final : public QObject, public PointerMonitor {
    Q_OBJECT

public:
    enum class Source { none, rawMotion, polling };

    static constexpr double defaultPollInterval = 1.0 / 30.0;

    explicit QtPointerMonitor(Logger logger, double pollInterval = defaultPollInterval);
    ~QtPointerMonitor() override;

    std::optional<Point> location() const override;
    Subscription monitorMoves(std::function<void(Point)> handler) override;

    // How moves are being watched right now.
    Source activeSource() const { return source_; }

private:
    // Watches unless it does already; polling is the fallback, so it always can.
    bool start();
    void stop();
    bool startRawMotion();
    void stopRawMotion();
    void startPolling();
    void sample();

    Logger logger_;
    double pollInterval_;
    Source source_ = Source::none;
    std::unique_ptr<XInput2RawEvents> rawMotion_;
    QTimer* pollTimer_ = nullptr;
    std::optional<QPoint> last_;
    bool loggedFallback_ = false;
    OnDemandSubject<Point> moves_{[this] { return start(); }, [this] { stop(); }};
};

} // namespace platform
