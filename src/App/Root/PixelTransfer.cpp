/*
 * Sets an environment variable around Qt's connection, unless it was already set.
 */
#include "App/Root/PixelTransfer.h"

#include <QtGlobal>

namespace {

constexpr const char* kVariable = "QT_XCB_NO_MITSHM";

} // namespace

PixelTransfer::PixelTransfer() {
    if (!qEnvironmentVariableIsSet(kVariable)) {
        qputenv(kVariable, "1");
        setHere_ = true;
    }
}

void PixelTransfer::connected() {
    if (setHere_) {
        qunsetenv(kVariable);
        // A second call then changes nothing.
        setHere_ = false;
    }
}
