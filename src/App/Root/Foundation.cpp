/*
 * Sets up what the rest of the program stands on, each member using the ones declared before it.
 * Four of them are then installed as shared, each after its own construction.
 */
#include "App/Root/Foundation.h"

#include "Platform/Linux/EnvironmentSystemLocale.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Shared/UIComponents/Views/ViewExposure.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

namespace AppRoot {

namespace {

// The application's own defaults domain.
constexpr const char* kStandardSuiteName = "com.tavrin.zodiz";

} // namespace

// The watch on saves starts before the defaults provider is made, so the provider's first save is
// already observed. The provider keeps a pointer to clock, which is declared earlier and so
// outlives this struct's own hold on it.
Foundation::Foundation(const platform::EnvironmentLookup& env, AppDelegate::Options options)
    : options(std::move(options)), paths(std::make_shared<platform::XdgStandardPaths>(env)),
      storeHealth(runLoop, paths->home()), storeHealthShared(StoreHealthService::install(storeHealth)),
      storeSavesWatched(storeHealth.watchStoredFileSaves()),
      defaults(std::make_shared<platform::FileUserDefaultsProvider>(paths->configHome() / "tavrin",
                                                                    kStandardSuiteName, &clock)),
      systemLocale(std::make_shared<platform::EnvironmentSystemLocale>(env)),
      environment(env, defaults, paths), environmentShared(TavrinEnvironment::install(environment)),
      viewTiming(ViewTiming::install(runLoop, clock)),
      windowCoverageShared(ViewExposure::installCoverage(windowCoverage)) {}

} // namespace AppRoot
