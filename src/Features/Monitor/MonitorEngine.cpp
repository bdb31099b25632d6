/*
 * Wires the two monitor services to their readers and to the context's run loop, clock and
 * background, then installs each as the shared instance. The work is all in the order of
 * construction; no sampling is asked for here.
 */
#include "Features/Monitor/MonitorEngine.h"

#include "Core/SystemServices/BatteryHardwareService.h"
#include "Features/Monitor/Services/DrmBusyReader.h"
#include "Features/Monitor/Services/HomeVolumeCapacityReader.h"
#include "Features/Monitor/Services/ProcApplicationsSampler.h"
#include "Features/Monitor/Services/ProcDiskstatsReader.h"
#include "Features/Monitor/Services/ProcNetDevReader.h"
#include "Features/Monitor/Services/ProcfsSystemSampleReader.h"
#include "Features/Monitor/Services/ThermalZonesReader.h"
#include "Platform/StandardPaths.h"

#include <memory>

namespace {

// The sensors of the live views share one instance of the kernel's files:
// they read within one sample at a time.
MonitorSensorsService::Readers sensorReaders(const std::shared_ptr<platform::KernelFiles>& files) {
    return {.gpu = std::make_shared<DrmBusyReader>(files),
            .interfaces = std::make_shared<ProcNetDevReader>(files),
            .processes = std::make_shared<ProcApplicationsSampler>(files),
            .disks = std::make_shared<ProcDiskstatsReader>(files),
            .thermalState = std::make_shared<ThermalZonesReader>(files)};
}

} // namespace

// Members are built in the order of their declaration, so each service is complete before it is
// installed. They are destroyed in reverse, so each installation goes before the service it was
// made from; reordering the fields would break both. The battery service is passed as a pointer
// and stays the context's. kernelFiles() is called once for each service, and the five sensor
// readers share the second result.
MonitorEngine::MonitorEngine(TavrinEngineContext& context)
    : system(SystemMonitorService::Dependencies{
          .runLoop = context.runLoop,
          .clock = context.clock,
          .background = context.background,
          .reader = std::make_shared<ProcfsSystemSampleReader>("/proc"),
          .capacity = std::make_shared<HomeVolumeCapacityReader>(context.paths.home()),
          .battery = &context.battery,
          .thermal = std::make_shared<ThermalZonesReader>(context.backends.kernelFiles())}),
      systemShared(SystemMonitorService::install(system)),
      sensors(sensorReaders(context.backends.kernelFiles()), context.workspace, context.clock,
              context.runLoop, context.background),
      sensorsShared(MonitorSensorsService::install(sensors)) {}
