#pragma once

#include "App/AppDelegate.h"
#include "Core/Architecture/Installation.h"
#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/SystemServices/StoreHealthService.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/Qt/X11WindowCoverage.h"
#include "Platform/Linux/SystemClock.h"

#include <memory>

namespace platform {
class StandardPaths;
class SystemLocale;
class UserDefaultsProvider;
} // namespace platform

namespace AppRoot {

// Built with the delegate: folders, clock, run loop, the health of the stored
// files, user defaults, the run environment, the views' timing and
// what tells them whether their window is covered.
struct Foundation {
    Foundation(const platform::EnvironmentLookup& env, AppDelegate::Options options);

    AppDelegate::Options options;
    std::shared_ptr<platform::StandardPaths> paths;
    platform::SystemClock clock;
    platform::QtRunLoop runLoop;
    // Before anything that saves, so that no failed save goes untold.
    StoreHealthService storeHealth;
    Installation storeHealthShared;
    Installation storeSavesWatched;
    std::shared_ptr<platform::UserDefaultsProvider> defaults;
    std::shared_ptr<platform::SystemLocale> systemLocale;
    TavrinEnvironment environment;
    Installation environmentShared;
    Installation viewTiming;
    // Lets the views' clocks stop while the desktop covers their window.
    platform::X11WindowCoverage windowCoverage;
    Installation windowCoverageShared;
};

} // namespace AppRoot
