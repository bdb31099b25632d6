#pragma once

#include "Core/Modules/TavrinEvent.h"
#include "Platform/Published.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class ModuleRegistry;
class TavrinActionCenter;
class TavrinContext;
class TavrinEventBus;
struct TavrinModuleLayout;

// Carries out the connections the user has enabled: listens to the bus as
// the core, and turns events into notch notices (or, when the notch does not
// take them, the fallback), music pauses and resumes. Runs quiet mode
// (minor notices muted while a focus phase runs) and remembers whether it
// paused the music for a break. Whether a connection is enabled is asked
// anew at every event. Main thread only.
class ConnectionsEngine final {
public:
    // Receives the text of a notice that no active handler took.
    using FallbackNotice = std::function<void(const std::string&)>;

    // All four collaborators must outlive the engine. Without a fallback a
    // notice the notch does not take is dropped.
    ConnectionsEngine(ModuleRegistry& registry, TavrinEventBus& bus, TavrinActionCenter& actions,
                      TavrinContext& context, FallbackNotice fallbackNotice = {});
    // Its subscriptions end with it, so no handler reaches a destroyed engine.
    ~ConnectionsEngine();
    ConnectionsEngine(const ConnectionsEngine&) = delete;
    ConnectionsEngine& operator=(const ConnectionsEngine&) = delete;

    void setFallbackNotice(FallbackNotice fallbackNotice) { fallbackNotice_ = std::move(fallbackNotice); }

    // Subscribes; does nothing while started.
    void start();
    // Releases every subscription and clears the music flag and quiet mode.
    void stop();
    bool isStarted() const { return !subscriptions_.empty(); }

    void handle(const TavrinEvent& event);
    void updateQuietMode(bool focusRunning, const TavrinModuleLayout& layout);

    bool pausedMusicForBreak() const { return pausedMusicForBreak_; }

    // Notice texts in the application's language, byte counts in its locale.
    static std::string pressureText(TavrinResource resource);
    // None when nothing was moved or deleted.
    static std::optional<std::string> cleanupText(std::int64_t movedBytes, std::int64_t deletedBytes);
    static std::string diskLowText(std::int64_t freeBytes);

private:
    void post(const std::string& text, bool withTrashAction);

    ModuleRegistry& registry_;
    TavrinEventBus& bus_;
    TavrinActionCenter& actions_;
    TavrinContext& context_;
    platform::SubscriptionSet subscriptions_;
    bool pausedMusicForBreak_ = false;
    FallbackNotice fallbackNotice_;
};
