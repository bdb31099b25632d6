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
// our own; each burst is read as one pointer position. A jump of the pointer
// (a warp: remote desktops, tablets, tools that place it) makes no raw
// motion, so the pointer's crossings into, out of and over this program's
// own windows are read as moves too: a jump onto or off the notch or the hub
// is seen at once, and a resting pointer still costs nothing. Where XInput 2
// is not there, the pointer is polled at `pollInterval`. Either runs only
// while someone monitors. Construct and use on the main thread after the
// QGuiApplication.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches unless it does already; polling is the fallback, so it always can.
    bool start();
    void stop();
    bool startRawMotion();
    void stopRawMotion();
    void startPolling();
    void sample();
    void report(QPoint position);
    void followOwnWindows(bool follow);

    Logger logger_;
    double pollInterval_;
    Source source_ = Source::none;
    std::unique_ptr<XInput2RawEvents> rawMotion_;
    QTimer* pollTimer_ = nullptr;
    std::optional<QPoint> last_;
    bool loggedFallback_ = false;
    bool followsOwnWindows_ = false;
    OnDemandSubject<Point> moves_{[this] { return start(); }, [this] { stop(); }};
};

} // namespace platform
