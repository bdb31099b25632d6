#pragma once

#include "Platform/Published.h"

// The shelf of files that the tray page shows; the notch only hands it on
// and follows its changes. Main thread only.
class FileShelfServiceProtocol {
public:
    virtual ~FileShelfServiceProtocol() = default;

    // Sent before any published change of the shelf.
    virtual platform::Subject<platform::Signal>& objectWillChange() = 0;
};
