#include "App/Root/PixelTransfer.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

constexpr const char* kVariable = "QT_XCB_NO_MITSHM";

// What the programs this one starts inherit is the user's environment, as it
// was before Qt connected.
TEST(PixelTransfer, AsksForServerSidePixelsOnlyWhileQtConnects) {
    qunsetenv(kVariable);
    {
        PixelTransfer pixels;
        EXPECT_TRUE(qEnvironmentVariableIsSet(kVariable));
        pixels.connected();
        EXPECT_FALSE(qEnvironmentVariableIsSet(kVariable)) << "a started application would inherit it";
    }

    // A user's own setting, whatever it says, is left as it is.
    qputenv(kVariable, "0");
    {
        PixelTransfer pixels;
        pixels.connected();
        EXPECT_EQ(qgetenv(kVariable), QByteArrayLiteral("0"));
    }
    qunsetenv(kVariable);
}

} // namespace
