#pragma once

#include <string>

namespace tavrin::testing {

// A private X server for the X11 tests of this executable: started before
// the first test, with DISPLAY and QT_QPA_PLATFORM=xcb set for the process
// before the QApplication exists, and stopped at the end. With
// TAVRIN_X11_WINDOW_MANAGER=openbox in the environment, openbox manages the
// server's windows from the first test on; bare otherwise.
class XvfbServer {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 800;

    // Empty when the server runs; else why it does not (for GTEST_SKIP).
    static const std::string& unavailableReason();
    // The display name, such as ":347".
    static const std::string& display();
    // The window manager running on it, such as "openbox"; empty when bare.
    static const std::string& windowManager();
};

} // namespace tavrin::testing

// Skips the test when Xvfb (or the window manager asked for) is not
// installed; fails it when it is installed but would not start.
#define TAVRIN_REQUIRE_XVFB()                                                                                \
    do {                                                                                                     \
        const auto& reason = ::tavrin::testing::XvfbServer::unavailableReason();                             \
        if (reason.ends_with(" is not installed")) {                                                         \
            GTEST_SKIP() << reason;                                                                          \
        }                                                                                                    \
        ASSERT_TRUE(reason.empty()) << reason;                                                               \
    } while (false)
