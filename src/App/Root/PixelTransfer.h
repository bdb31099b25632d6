#pragma once

// How the program's windows hand their pixels to the X server, chosen for
// this process before Qt connects.
//
// Qt's X11 backing store passes pixels through shared memory, and before it
// paints over a region it last passed that way it waits for the server with
// a round trip, so that the server is not reading what it overwrites. Every
// small repaint then wakes the program twice: the closed notch's ring,
// which changes once a second, costs three wake-ups a second instead of
// one. Sent through the connection instead, a repaint never waits; the
// copies this costs are the size of what changed, which for the notch and
// the hub's moving parts is small.
//
// A user or a session that sets QT_XCB_NO_MITSHM keeps their choice. The
// variable is ours only while Qt connects: the applications this program
// starts never inherit it.
class PixelTransfer final {
public:
    PixelTransfer();
    PixelTransfer(const PixelTransfer&) = delete;
    PixelTransfer& operator=(const PixelTransfer&) = delete;

    // Call once the application object exists (it has read the variable).
    void connected();

private:
    bool setHere_ = false;
};
