/*
 * Asks the running QGuiApplication for its X11 interface and returns that interface's connection,
 * or null without either.
 */
#include "Platform/Linux/Qt/QtX11Connection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace platform {

xcb_connection_t* qtX11Connection() {
    if (qGuiApp == nullptr) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace platform
