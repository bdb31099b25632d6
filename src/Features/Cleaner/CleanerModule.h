#pragma once

#include "Core/Modules/TavrinModule.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Platform/Published.h"

#include <functional>
#include <memory>
#include <optional>

class DiskCleanerService;
class TavrinCore;

// The cleaner in the module core. While active it mirrors the cleaning
// progress into the core's context, where the closed notch reads it: a value
// while a clean runs, none otherwise. Main thread only.
class CleanerModule final : public TavrinModule {
public:
    // Subscribes and answers the subscription; delivers the current value at
    // once, then every change.
    using ProgressSource =
        std::function<platform::Subscription(std::function<void(const std::optional<double>&)>)>;

    // Without a source, the shared cleaner service's (silent when there is none).
    explicit CleanerModule(TavrinCore& core, ProgressSource progress = {});
    ~CleanerModule() override;
    CleanerModule(const CleanerModule&) = delete;
    CleanerModule& operator=(const CleanerModule&) = delete;

    const TavrinModuleManifest& manifest() const override { return manifest_; }
    void activate() override;
    void deactivate() override;
    bool isRunning() const { return subscription_.isActive(); }

    // The service's cleaning flag and progress as one: the progress while
    // cleaning, none otherwise.
    static ProgressSource progressOf(DiskCleanerService& service);

private:
    static ProgressSource liveProgress();

    TavrinModuleManifest manifest_;
    TavrinCore& core_;
    ProgressSource progress_;
    platform::Subscription subscription_;
    std::shared_ptr<CleanerModule*> self_;
};
