#pragma once

#include "Platform/Linux/X11PointerZones.h"
#include "Platform/Logger.h"
#include "Platform/PointerMonitor.h"

#include <QObject>
#include <QPoint>
#include <cstdint>
#include <map>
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
// while someone monitors.
//
// A zone watch is tested where the moves arrive, on a thread of its own
// (X11PointerZones), which wakes the main thread only for the moves the
// watch is told of; the jumps seen over our own windows ask that thread to
// read the pointer. Without XInput 2, or once its connection broke, a watch
// tests the moves above on the main thread. Construct and use on the main
// thread after the QGuiApplication.
class QtPointerMonitor final : public QObject, public PointerMonitor {
    Q_OBJECT

public:
    enum class Source { none, rawMotion, polling };

    static constexpr double defaultPollInterval = 1.0 / 30.0;

    explicit QtPointerMonitor(Logger logger, double pollInterval = defaultPollInterval);
    ~QtPointerMonitor() override;

    std::optional<Point> location() const override;
    Subscription monitorMoves(std::function<void(Point)> handler) override;
    PointerZoneWatch watchZone(ZoneHandler handler) override;

    // How moves are being watched right now.
    Source activeSource() const { return source_; }
    // Whether zones are being tested off the main thread right now.
    bool testsZonesOffTheMainThread() const { return zones_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ZoneSource;
    struct ZoneWatchEntry {
        ZoneHandler handler;
        std::optional<Rect> zone;
        // The thread's watch, and the zone as it tests it.
        std::uint64_t threadWatch = 0;
        std::optional<X11PointerZones::Zone> pixels;
        // Serves the watch once the thread is gone.
        PointerZoneWatch fallback;
    };

    // Watches unless it does already; polling is the fallback, so it always can.
    bool start();
    void stop();
    bool startRawMotion();
    void stopRawMotion();
    void startPolling();
    void sample();
    void report(QPoint position);
    // Follows the pointer over our own windows while moves come as raw
    // motion or zones are tested on the thread.
    void updateOwnWindowsFilter();
    void setWatchedZone(std::uint64_t id, std::optional<Rect> zone);
    void endZoneWatch(std::uint64_t id);
    void deliverZoneMove(std::uint64_t generation, const X11PointerZones::Report& report);
    void zonesLost(std::uint64_t generation);

    Logger logger_;
    double pollInterval_;
    Source source_ = Source::none;
    std::unique_ptr<XInput2RawEvents> rawMotion_;
    QTimer* pollTimer_ = nullptr;
    std::optional<QPoint> last_;
    bool loggedFallback_ = false;
    bool followsOwnWindows_ = false;
    OnDemandSubject<Point> moves_{[this] { return start(); }, [this] { stop(); }};
    // Open while a zone watch is served by it.
    std::unique_ptr<X11PointerZones> zones_;
    std::uint64_t zonesGeneration_ = 0;
    std::map<std::uint64_t, ZoneWatchEntry> zoneWatches_;
    std::uint64_t nextZoneWatch_ = 0;
    // Lets a watch that outlives the monitor find out that it is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform
