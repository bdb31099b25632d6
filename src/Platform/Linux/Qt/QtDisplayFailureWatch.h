#pragma once

#include <functional>
#include <string>

namespace platform {

// The two ways Qt ends the program over its display without a word of ours:
//   - before the QApplication exists, when no window system can be opened,
//     Qt aborts with advice to reinstall the program;
//   - later, the moment it finds the X connection its windows live on broken
//     (the server died or dropped us), it warns and calls exit(1) from inside
//     its event loop: no quit, no ordered shutdown.
// While the watch lives it takes both over, on the main thread: the first
// runs `onNoWindowSystem` with Qt's message, the second `onDisplayLost`,
// once; each then ends the process with its exit status. Both hear Qt
// through its message handler (every other message goes on as before), and
// the second also at exit, should a Qt version exit without a warning.
// Made on the main thread before the QApplication, one at a time.
class QtDisplayFailureWatch final {
public:
    QtDisplayFailureWatch(std::function<void(const std::string& qtMessage)> onNoWindowSystem,
                          int noWindowSystemStatus);
    ~QtDisplayFailureWatch();
    QtDisplayFailureWatch(const QtDisplayFailureWatch&) = delete;
    QtDisplayFailureWatch& operator=(const QtDisplayFailureWatch&) = delete;

    // What a lost display does before the end, heard from the moment Qt has
    // connected; while it is empty, Qt ends the program its own way.
    void setOnDisplayLost(std::function<void()> onDisplayLost, int displayLostStatus);
};

} // namespace platform
