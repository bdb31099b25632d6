/*
 * Forwards the cleaner's progress into the core's context between activate and deactivate. The
 * source merges the service's cleaning flag and progress into one optional value, and activate
 * drops repeats before writing it.
 */
#include "Features/Cleaner/CleanerModule.h"

#include "Core/Modules/TavrinCore.h"
#include "Features/Cleaner/Services/DiskCleanerService.h"

#include <utility>

CleanerModule::CleanerModule(TavrinCore& core, ProgressSource progress)
    : manifest_(TavrinModuleManifest::manifest(TavrinModuleID::cleaner)), core_(core),
      progress_(progress ? std::move(progress) : liveProgress()),
      self_(std::make_shared<CleanerModule*>(this)) {}

// Ends the subscription without clearing the context's progress; only deactivate does that.
CleanerModule::~CleanerModule() {
    subscription_.cancel();
}

CleanerModule::ProgressSource CleanerModule::liveProgress() {
    return [](std::function<void(const std::optional<double>&)> handler) {
        // Looked up at each activation: the service may come after the module.
        if (!DiskCleanerService::hasShared()) {
            return platform::Subscription();
        }
        return progressOf(DiskCleanerService::shared())(std::move(handler));
    };
}

// The service is captured by reference and must outlive the returned source. A progress of 0.4 is
// delivered as 0.4 while cleaning, and as none once the flag is false.
CleanerModule::ProgressSource CleanerModule::progressOf(DiskCleanerService& service) {
    return [&service](std::function<void(const std::optional<double>&)> handler) {
        struct Latest {
            std::optional<bool> cleaning;
            std::optional<double> progress;
        };
        auto latest = std::make_shared<Latest>();
        auto shared = std::make_shared<std::function<void(const std::optional<double>&)>>(std::move(handler));
        auto deliver = [latest, shared] {
            // Once both have spoken, every change of either gives the pair.
            if (latest->cleaning && latest->progress) {
                (*shared)(*latest->cleaning ? latest->progress : std::nullopt);
            }
        };
        auto cleaning = std::make_shared<platform::Subscription>(
            service.isCleaning().subscribe([latest, deliver](const bool& value) {
                latest->cleaning = value;
                deliver();
            }));
        auto progress = std::make_shared<platform::Subscription>(
            service.cleanProgress().subscribe([latest, deliver](const double& value) {
                latest->progress = value;
                deliver();
            }));
        // Both inner subscriptions live in this closure, so cancelling the returned one ends the
        // pair.
        return platform::Subscription([cleaning, progress] {
            cleaning->cancel();
            progress->cancel();
        });
    };
}

void CleanerModule::activate() {
    // self_ dies with the module, so a late delivery finds the pointer expired and writes nothing.
    std::weak_ptr<CleanerModule*> weak = self_;
    // The outer optional means nothing has been delivered yet, the inner one no progress; a first
    // value of none is thus still written.
    auto last = std::make_shared<std::optional<std::optional<double>>>();
    subscription_ = progress_([weak, last](const std::optional<double>& value) {
        // The same value twice in a row is one write.
        if (*last && **last == value) {
            return;
        }
        *last = value;
        if (auto self = weak.lock()) {
            (*self)->core_.context().cleanupProgress.set(value);
        }
    });
}

void CleanerModule::deactivate() {
    // Cancelled before clearing, so that no further delivery overwrites the none.
    subscription_.cancel();
    core_.context().cleanupProgress.set(std::nullopt);
}
