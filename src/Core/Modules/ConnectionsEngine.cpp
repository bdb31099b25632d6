#include "Core/Modules/ConnectionsEngine.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinActionCenter.h"
#include "Core/Modules/TavrinContext.h"
#include "Core/Modules/TavrinEventBus.h"
#include "Shared/Utilities/TavrinByteFormat.h"

namespace {

std::string byteText(std::int64_t bytes) {
    return TavrinByteFormat::string(bytes, LocalizationManager::appLocale());
}

} // namespace

ConnectionsEngine::ConnectionsEngine(ModuleRegistry& registry, TavrinEventBus& bus,
                                     TavrinActionCenter& actions, TavrinContext& context,
                                     FallbackNotice fallbackNotice)
    : registry_(registry), bus_(bus), actions_(actions), context_(context),
      fallbackNotice_(std::move(fallbackNotice)) {}

ConnectionsEngine::~ConnectionsEngine() = default;

void ConnectionsEngine::start() {
    if (!subscriptions_.empty()) {
        return;
    }
    subscriptions_.add(
        bus_.subscribe(TavrinParticipant::core(), [this](const TavrinEvent& event) { handle(event); }));

    // Quiet mode follows the latest pair of focus state and layout; each
    // stream delivers its current value at once, so the mode is right from
    // the start. Published values are stored before they are announced, so
    // reading the other half here gives its latest value.
    subscriptions_.add(context_.isFocusSessionRunning.subscribe(
        [this](const bool& running) { updateQuietMode(running, registry_.layout()); }));
    subscriptions_.add(registry_.layoutPublisher().subscribe([this](const TavrinModuleLayout& layout) {
        updateQuietMode(context_.isFocusSessionRunning.get(), layout);
    }));

    // Music started by anyone during a break is no longer ours to resume.
    auto lastPlaying = std::make_shared<std::optional<bool>>();
    subscriptions_.add(context_.isMusicPlaying.subscribe([this, lastPlaying](const bool& playing) {
        if (*lastPlaying == playing) {
            return;
        }
        *lastPlaying = playing;
        if (playing) {
            pausedMusicForBreak_ = false;
        }
    }));

    // Nor once the focus module stops: no break end will come to resume it.
    auto lastFocusRunning = std::make_shared<std::optional<bool>>();
    subscriptions_.add(registry_.runningPublisher().subscribe(
        [this, lastFocusRunning](const ModuleRegistry::ModuleSet& running) {
            const bool focusRuns = running.contains(TavrinModuleID::focus);
            if (*lastFocusRunning == focusRuns) {
                return;
            }
            *lastFocusRunning = focusRuns;
            if (!focusRuns) {
                pausedMusicForBreak_ = false;
            }
        }));
}

void ConnectionsEngine::stop() {
    subscriptions_.cancelAll();
    pausedMusicForBreak_ = false;
    context_.mutesMinorNotices.set(false);
}

void ConnectionsEngine::updateQuietMode(bool focusRunning, const TavrinModuleLayout& layout) {
    const bool quiet = focusRunning && registry_.isConnectionEnabled(TavrinConnectionID::focusQuiet, layout);
    context_.mutesMinorNotices.setIfChanged(quiet);
}

void ConnectionsEngine::post(const std::string& text, bool withTrashAction) {
    const auto action = withTrashAction ? std::optional(TavrinNoticeAction::openTrash) : std::nullopt;
    if (actions_.perform(TavrinAction::showZodizNotice(text, action))) {
        return;
    }
    // The button cannot travel with a system notification; the text does.
    if (fallbackNotice_) {
        fallbackNotice_(text);
    }
}

void ConnectionsEngine::handle(const TavrinEvent& event) {
    const auto enabled = [this](TavrinConnectionID id) { return registry_.isConnectionEnabled(id); };
    const auto muted = [this] { return context_.mutesMinorNotices.get(); };

    if (const auto* cleanup = event.as<TavrinEvent::CleanupFinished>()) {
        const auto text = cleanupText(cleanup->movedBytes, cleanup->deletedBytes);
        if (text && enabled(TavrinConnectionID::cleanupSummary) && !muted()) {
            post(*text, cleanup->movedBytes >= 1);
        }
    } else if (const auto* disk = event.as<TavrinEvent::DiskLow>()) {
        if (enabled(TavrinConnectionID::diskLowSuggestion) && !muted()) {
            post(diskLowText(disk->freeBytes), false);
        }
    } else if (const auto* pressure = event.as<TavrinEvent::ResourcePressure>()) {
        if (enabled(TavrinConnectionID::resourceAlert) && !muted()) {
            post(pressureText(pressure->resource), false);
        }
    } else if (const auto* block = event.as<TavrinEvent::FocusCompleted>()) {
        // Celebrations are not minor: quiet mode lets them through. The block
        // that meets the day's goal has the notch's own goal highlight, which
        // a notice would cover for all of its time on screen.
        if (enabled(TavrinConnectionID::celebration) && !block->reachedDailyGoal) {
            post(loc("connection.notice.focusDone"), false);
        }
    } else if (event.is<TavrinEvent::TaskCompleted>()) {
        if (enabled(TavrinConnectionID::celebration)) {
            post(loc("connection.notice.taskDone"), false);
        }
    } else if (event.is<TavrinEvent::BreakStarted>()) {
        if (enabled(TavrinConnectionID::breakMusic) && context_.isMusicPlaying.get() &&
            actions_.perform(TavrinAction::pauseMusic())) {
            pausedMusicForBreak_ = true;
        }
    } else if (event.is<TavrinEvent::BreakEnded>()) {
        // The switch is not asked again: a pause we made is always undone.
        if (pausedMusicForBreak_) {
            pausedMusicForBreak_ = false;
            if (!context_.isMusicPlaying.get()) {
                (void)actions_.perform(TavrinAction::resumeMusic());
            }
        }
    }
}

std::string ConnectionsEngine::pressureText(TavrinResource resource) {
    switch (resource) {
    case TavrinResource::cpu:
        return loc("connection.notice.cpu");
    case TavrinResource::memory:
        return loc("connection.notice.memory");
    case TavrinResource::temperature:
        return loc("connection.notice.temperature");
    }
    return loc("connection.notice.cpu");
}

std::optional<std::string> ConnectionsEngine::cleanupText(std::int64_t movedBytes,
                                                          std::int64_t deletedBytes) {
    const bool moved = movedBytes >= 1;
    const bool deleted = deletedBytes >= 1;
    if (moved && deleted) {
        return loc("connection.notice.cleanupBoth", byteText(deletedBytes), byteText(movedBytes));
    }
    if (moved) {
        return loc("connection.notice.cleanup", byteText(movedBytes));
    }
    if (deleted) {
        return loc("connection.notice.cleanupFreed", byteText(deletedBytes));
    }
    return std::nullopt;
}

std::string ConnectionsEngine::diskLowText(std::int64_t freeBytes) {
    return loc("connection.notice.diskLow", byteText(freeBytes));
}
