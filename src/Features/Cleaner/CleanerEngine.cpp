/*
 * Builds the cleaner's services and models from the engine context, installs the shared ones, and
 * stops running scans when the application quits. The parts are wired by reference or pointer: the
 * scanning service uses the summary store, the page environment uses the defaults, and the disk
 * map uses its policy. Control comes back through callbacks, which look up running apps, publish a
 * finished cleanup on the core's bus and read the excluded paths.
 */
#include "Features/Cleaner/CleanerEngine.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/SystemServices/QuickLookService.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Features/Cleaner/Services/CleanupAppCloser.h"

namespace {

// Passed as the sender when the service's cleanupFinished callback publishes on the bus.
const TavrinParticipant kCleaner = TavrinParticipant::module(TavrinModuleID::cleaner);

} // namespace

// Members are initialized in the order the class declares them, whatever the order written here,
// and that order matters: summaries must exist before service, defaults before it is dereferenced
// for pageEnvironment, and diskMapPolicy before diskMap takes its address. Each Installation
// follows the object it installs, so on destruction it goes first. The callbacks capture
// references to the process backend, the core and the settings, which must therefore outlive the
// engine's parts.
CleanerEngine::CleanerEngine(TavrinEngineContext& context)
    : summaries(context.environment.dataDirectory(),
                CleanerScanSummaryStore::Dependencies{context.background, context.runLoop, context.clock}),
      summariesShared(CleanerScanSummaryStore::install(summaries)),
      service(DiskCleanerService::Dependencies{
          .runLoop = context.runLoop,
          .background = context.background,
          .clock = context.clock,
          .paths = context.paths,
          .settings = context.settings,
          .summaries = summaries,
          .runningAppIDs =
              [&processes = context.backends.processes] {
                  // Evaluated at each call, so the answer reflects the apps running then and not
                  // those running when the engine was built.
                  return CleanupAppCloser::runningOwnerIDs(processes);
              },
          .scanning = {.entries = context.backends.fileEntries,
                       .walker = &context.backends.folderWalker,
                       .launcher = &context.backends.tools,
                       .cancel = {}},
          .cleaning = {.entries = context.backends.fileEntries, .launcher = &context.backends.tools},
          .trash = TrashMover::system(context.backends.trash),
          .cleanupFinished =
              [&core = context.core](std::int64_t movedBytes, std::int64_t deletedBytes) {
                  // The bus drops it while the cleaner is not active.
                  core.bus().publish(TavrinEvent::cleanupFinished(movedBytes, deletedBytes), kCleaner);
              },
          .simulatorLister = {},
          .deleteSimulator = {},
      }),
      serviceShared(DiskCleanerService::install(service)), defaults(context.environment.userDefaults()),
      pageEnvironment(CleanerPageEnvironment::Parts{
          .runLoop = context.runLoop,
          .background = context.background,
          .clock = context.clock,
          .processes = context.backends.processes,
          .workspace = context.workspace,
          .mounts = context.backends.mounts,
          .permissions = context.permissions,
          .defaults = *defaults,
          .quickLook = context.quickLook,
      }),
      pageEnvironmentShared(CleanerPageEnvironment::install(pageEnvironment)),
      diskMapPolicy(CleanupSafetyPolicy::Places::of(context.paths), context.backends.fileEntries),
      diskMap(context.paths.home().string(),
              DiskMapCacheStore(context.environment.dataDirectory() / DiskMapCacheStore::kFileName),
              DiskMapScanner(context.backends.folderWalker),
              DiskMapModel::Dependencies{
                  .runLoop = context.runLoop,
                  .background = context.background,
                  .clock = context.clock,
                  .workspace = context.workspace,
                  .entries = *context.backends.fileEntries,
                  .places = CleanupPlaces::from(context.paths),
                  .policy = &diskMapPolicy,
                  .excludedPaths = [&settings =
                                        context.settings] { return settings.settings().excludedSearchPaths; },
              }),
      diskMapShared(DiskMapModel::install(diskMap)),
      uninstaller(AppUninstallerService::Dependencies{
          .runLoop = context.runLoop,
          .background = context.background,
          .clock = context.clock,
          .settings = context.settings,
          .entries = *context.backends.fileEntries,
          .walker = context.backends.folderWalker,
          .packages = context.backends.applicationPackages,
          .mounts = context.backends.mounts,
          .processes = context.backends.processes,
          .workspace = context.workspace,
          .trash = TrashMover::system(context.backends.trash),
          .places = UninstallerPlaces::from(context.paths.home(), platform::processEnvironment()),
      }),
      uninstallerShared(AppUninstallerService::install(uninstaller)) {}

// Checks the two scans separately, since the cleaner and the disk map keep their own scanning
// state and both may be busy at once. The log line is written only when there is a scan to stop.
void CleanerEngine::applicationWillTerminate() {
    if (service.isScanning().get()) {
        TavrinLog::diskCleaner().info("Cerrando: se detiene el escaneo en curso");
        service.cancelScan();
    }
    if (diskMap.isScanning().get()) {
        TavrinLog::diskCleaner().info("Cerrando: se detiene el escaneo del mapa del disco");
        diskMap.cancel();
    }
}
