#pragma once

#include <chrono>
#include <string>

namespace platform {

// Asks an X server whether it answers, before the toolkit connects to it: a
// display that is not there or refuses us would otherwise end the program
// with the toolkit's own words, and one that never answers would hold its
// start forever. Any thread; it waits for at most the time it is given.
class X11DisplayProbe final {
public:
    enum class Outcome {
        answers,
        // Nothing listens there, or the server turned us away (the
        // connection error says which).
        unreachable,
        // The connection was taken, but no answer came in time.
        silent,
    };
    struct Result {
        Outcome outcome = Outcome::unreachable;
        // xcb's connection error (XCB_CONN_*) when unreachable, else 0.
        int connectionError = 0;
    };

    // Connects to `display` (a name as DISPLAY gives one), asks the server
    // one question and disconnects. A connection still waiting after
    // `timeout` is left to a thread of its own, which ends with the process.
    static Result probe(const std::string& display, std::chrono::milliseconds timeout);
    // Words for a log line about an xcb connection error.
    static std::string describe(int connectionError);
};

} // namespace platform
