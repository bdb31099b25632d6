#include "Features/Cleaner/CleanerEngine.h"

#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Architecture/TavrinLog.h"
#include "Core/Modules/TavrinCore.h"
#include "Core/SystemServices/SettingsManager.h"
#include "Features/Cleaner/Services/CleanupAppCloser.h"

namespace {

const TavrinParticipant kCleaner = TavrinParticipant::module(TavrinModuleID::cleaner);

} // namespace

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
      serviceShared(DiskCleanerService::install(service)) {}

void CleanerEngine::applicationWillTerminate() {
    if (service.isScanning().get()) {
        TavrinLog::diskCleaner().info("Cerrando: se detiene el escaneo en curso");
        service.cancelScan();
    }
}
