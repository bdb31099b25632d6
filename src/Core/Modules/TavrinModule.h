#pragma once

#include "Core/Modules/TavrinModuleManifest.h"

// What every module object offers the registry. Module objects are shared
// reference objects, compared by identity; the registry keeps each one it
// is given. Main thread only: activate() and deactivate() alternate, each
// called once per start and stop, synchronously inside the registry
// operation that caused it.
class TavrinModule {
public:
    virtual ~TavrinModule() = default;

    // The id in it is the key the object is registered under.
    virtual const TavrinModuleManifest& manifest() const = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
};
