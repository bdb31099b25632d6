#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

struct xcb_connection_t;

namespace platform {

// The pointer tested against zones where its moves arrive: on a thread and an
// X connection of their own, which follow the root window's XInput 2 raw
// motion (every pointing device, tablets and other absolute ones included,
// whatever window the pointer is over and whoever grabs it), read the
// pointer's position once per burst and report, from that thread, only the
// moves each watch asks for: every one for a watch without a zone, else those
// that cross its zone's edge and the first one after its zone changed (a
// reading that finds the pointer where it was is no move). So a
// pointer moving on one side of an edge wakes this thread and no other.
//
// A jump of the pointer (a warp) makes no raw motion: whoever sees one (the
// toolkit, over its own windows) asks for a `sample`.
//
// Positions and zones are in the X server's own pixels of the root window,
// x to the right, y down. Open, use and destroy it on one thread; `report`
// and `onLost` run on the watch thread, and never once the destructor has
// returned.
class X11PointerZones final {
public:
    // x in [left, right), y in (top, bottom]: the edges `Rect::contains`
    // keeps (the left and the bottom one inside) once y is turned down.
    struct Zone {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;

        bool contains(int x, int y) const { return x >= left && x < right && y > top && y <= bottom; }
        friend bool operator==(const Zone&, const Zone&) = default;
    };
    // A move a watch is told of: where the pointer is.
    struct Report {
        std::uint64_t watch = 0;
        int x = 0;
        int y = 0;
    };
    using Reporter = std::function<void(const Report&)>;

    // None without an X server at `display` (empty: the environment's) or
    // without XInput 2.2. `onLost` is told once if the connection breaks
    // later: the thread has ended then, and nothing is reported any more.
    static std::unique_ptr<X11PointerZones> open(const std::string& display, Reporter report,
                                                 std::function<void()> onLost);
    ~X11PointerZones();
    X11PointerZones(const X11PointerZones&) = delete;
    X11PointerZones& operator=(const X11PointerZones&) = delete;

    // A new watch, without a zone.
    std::uint64_t addWatch();
    void removeWatch(std::uint64_t watch);
    bool hasWatches() const;
    // The watch's zone from now on; none reports every move. The next move is
    // reported whichever side it is on, unless the zone is the one it had.
    void setZone(std::uint64_t watch, std::optional<Zone> zone);
    // Reads the pointer as after a burst of motion.
    void sample();

private:
    struct Watch {
        std::optional<Zone> zone;
        // The side last reported against this zone; none before the first.
        std::optional<bool> inside;
    };

    X11PointerZones(xcb_connection_t* connection, std::uint32_t root, std::uint8_t opcode, int wake,
                    Reporter report, std::function<void()> onLost);
    void run();
    void wake();
    // Takes the events the connection has queued, and first those waiting in
    // the socket if `readSocket`; whether a burst of motion was among them.
    bool drainEvents(bool readSocket);
    void readPointer();

    xcb_connection_t* connection_;
    std::uint32_t root_;
    std::uint8_t opcode_;
    int wake_;
    Reporter report_;
    std::function<void()> onLost_;

    mutable std::mutex mutex_;
    std::map<std::uint64_t, Watch> watches_;
    std::uint64_t nextWatch_ = 0;
    std::atomic<bool> sampleAsked_{false};
    // Watch thread only: where the pointer was last read.
    std::optional<std::pair<int, int>> lastPosition_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace platform
