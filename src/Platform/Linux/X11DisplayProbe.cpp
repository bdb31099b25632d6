/*
 * Finds out within a time limit whether an X server responds, and words xcb's connection errors
 * for the log. probe() hands the blocking exchange in ask() to a detached thread and waits on a
 * shared Answer for its result.
 */
#include "Platform/Linux/X11DisplayProbe.h"

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <xcb/xcb.h>

namespace platform {

namespace {

// Owned jointly by the caller and the thread, so a late result still has somewhere to go after the
// caller has left.
struct Answer {
    std::mutex lock;
    std::condition_variable arrived;
    bool done = false;
    X11DisplayProbe::Result result;
};

X11DisplayProbe::Result ask(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    X11DisplayProbe::Result result;
    if (const int error = xcb_connection_has_error(connection); error != 0) {
        result = {X11DisplayProbe::Outcome::unreachable, error};
    } else {
        // The setup came from the server itself; one round trip more shows
        // that it also serves requests.
        auto* focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        result = focus != nullptr ? X11DisplayProbe::Result{X11DisplayProbe::Outcome::answers, 0}
                                  : X11DisplayProbe::Result{X11DisplayProbe::Outcome::unreachable,
                                                            xcb_connection_has_error(connection)};
        std::free(focus);
    }
    // xcb_connect() returns an object even on failure, and it must be released too.
    xcb_disconnect(connection);
    return result;
}

} // namespace

X11DisplayProbe::Result X11DisplayProbe::probe(const std::string& display,
                                               std::chrono::milliseconds timeout) {
    auto answer = std::make_shared<Answer>();
    // xcb has no time limit of its own: a server that takes the connection
    // and stays silent holds xcb_connect forever.
    std::thread([answer, display] {
        // Asked before taking the lock; otherwise the caller could not get the lock back when its
        // time runs out.
        const Result result = ask(display);
        const std::lock_guard held(answer->lock);
        answer->result = result;
        answer->done = true;
        answer->arrived.notify_all();
    }).detach();
    std::unique_lock held(answer->lock);
    // The predicate covers an answer that came before the wait began, as well as spurious wakeups.
    if (!answer->arrived.wait_for(held, timeout, [&] { return answer->done; })) {
        return {Outcome::silent, 0};
    }
    return answer->result;
}

// Returns a fragment without capital or full stop, to be set into a longer message; unlisted codes
// keep their number.
std::string X11DisplayProbe::describe(int connectionError) {
    switch (connectionError) {
    case XCB_CONN_ERROR:
        return "no hay servidor X en ella, o rechazó la conexión";
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "el nombre no es el de una pantalla X";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "el servidor X no tiene esa pantalla";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        return "no hay memoria para la conexión";
    default:
        return "la conexión se cerró (error " + std::to_string(connectionError) + ")";
    }
}

} // namespace platform
