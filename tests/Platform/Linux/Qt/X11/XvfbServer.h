#pragma once

#include <string>

namespace tavrin::testing {

// A private X server for the X11 tests of this executable: started before
// the first test, with DISPLAY and QT_QPA_PLATFORM=xcb set for the process
// before the QApplication exists, and stopped at the end.
class XvfbServer {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 800;

    // Empty when the server runs; else why it does not (for GTEST_SKIP).
    static const std::string& unavailableReason();
    // The display name, such as ":347".
    static const std::string& display();
};

} // namespace tavrin::testing

// Skips the test when Xvfb is not installed; fails it when it is installed but would not start.
#define TAVRIN_REQUIRE_XVFB()                                                                                \
    do {                                                                                                     \
        const auto& reason = ::tavrin::testing::XvfbServer::unavailableReason();                             \
        if (reason == "Xvfb is not installed") {                                                             \
            GTEST_SKIP() << reason;                                                                          \
        }                                                                                                    \
        ASSERT_TRUE(reason.empty()) << reason;                                                               \
    } while (false)
