#pragma once

#include "Platform/PowerSources.h"

#include <QSocketNotifier>
#include <filesystem>
#include <memory>

namespace platform {

// The power sources from /sys/class/power_supply, with the kernel's uevents
// (a NETLINK_KOBJECT_UEVENT socket, power-supply messages only) as the change
// notification, so nothing polls. Main thread only.
class SysfsPowerSources final : public PowerSources {
public:
    explicit SysfsPowerSources(std::filesystem::path root = "/sys/class/power_supply");
    ~SysfsPowerSources() override;
    SysfsPowerSources(const SysfsPowerSources&) = delete;
    SysfsPowerSources& operator=(const SysfsPowerSources&) = delete;

    std::optional<std::vector<PowerSourceDescription>> copyPowerSources() override;
    // False (logged once) when the uevent socket cannot be opened, as in some containers.
    bool startObserving(std::function<void()> onChange) override;
    void stopObserving() override;

private:
    void readMessages();

    std::filesystem::path root_;
    int socket_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onChange_;
    bool reportedUnavailable_ = false;
};

} // namespace platform
