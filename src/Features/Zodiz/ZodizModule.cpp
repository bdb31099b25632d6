/*
 * Connects now playing to the core in both directions. Actions from the core reach the player or
 * the notice sink through handlers registered in activate(), while playing state and track come
 * back through two subscriptions that update the context flag and publish on the bus. Each
 * subscription remembers its last value to filter repeats, and reaches the module through a weak
 * pointer to a small shared cell that the destructor clears.
 */
#include "Features/Zodiz/ZodizModule.h"

#include "Core/Modules/TavrinCore.h"
#include "Features/Zodiz/Music/Services/AudioMediaService.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"

namespace {

// The duck lowers the player to this share of its level, for this long.
constexpr double kDuckedRatio = 0.15;
constexpr double kDuckSeconds = 4.0;

} // namespace

ZodizModule::Music ZodizModule::Music::live() {
    // Without an installed service (a core built on its own) nothing plays
    // and nothing is asked of any player.
    const auto service = []() -> AudioMediaService* {
        // Returns a pointer so that absence can be told from presence: each function below asks
        // again and does nothing on null.
        return AudioMediaService::hasShared() ? &AudioMediaService::shared() : nullptr;
    };
    return Music{
        .isPlaying =
            [service](std::function<void(const bool&)> handler) {
                auto* audio = service();
                // With no service the subscription is empty and the handler is never called, not
                // even with a first value.
                return audio != nullptr ? audio->isPlaying().subscribe(std::move(handler))
                                        : platform::Subscription();
            },
        .track =
            [service](std::function<void(const std::optional<TrackInfo>&)> handler) {
                auto* audio = service();
                return audio != nullptr ? audio->currentTrack().subscribe(std::move(handler))
                                        : platform::Subscription();
            },
        .play =
            [service] {
                if (auto* audio = service()) {
                    audio->play();
                }
            },
        .pause =
            [service] {
                if (auto* audio = service()) {
                    audio->pause();
                }
            },
        .duck =
            [service] {
                if (auto* audio = service()) {
                    audio->performAudioDucking(kDuckedRatio, kDuckSeconds);
                }
            },
    };
}

ZodizModule::ShowNotice ZodizModule::defaultNoticeSink() {
    return [](const std::string& text, std::optional<TavrinNoticeAction> action) {
        // Without a notice centre the notice is dropped, not kept for later.
        if (ZodizNoticeCenter::hasShared()) {
            ZodizNoticeCenter::shared().show(text, action);
        }
    };
}

ZodizModule::ZodizModule(TavrinCore& core, Music music, ShowNotice showNotice)
    : manifest_(TavrinModuleManifest::manifest(TavrinModuleID::zodiz)), core_(core), music_(std::move(music)),
      showNotice_(std::move(showNotice)), self_(std::make_shared<ZodizModule*>(this)) {}

// The cell is cleared before the subscriptions are cancelled, so a value delivered during the
// cancelling already finds a null module and is ignored.
ZodizModule::~ZodizModule() {
    *self_ = nullptr;
    subscriptions_.cancelAll();
}

// A track whose title and artist are both empty still has a key, the separator alone, and so
// differs from having no track.
std::optional<std::string> ZodizModule::trackKey(const std::optional<TrackInfo>& track) {
    if (!track) {
        return std::nullopt;
    }
    // The separator keeps "ab" + "c" apart from "a" + "bc".
    return track->title + '\x1F' + track->artist;
}

void ZodizModule::activate() {
    using Kind = TavrinAction::Kind;
    const auto owner = TavrinParticipant::module(TavrinModuleID::zodiz);
    auto& actions = core_.actions();
    // Each handler keeps its own copy of what it calls, taken now.
    actions.registerHandler(Kind::pauseMusic, owner, [pause = music_.pause](const TavrinAction&) {
        // Calling an empty std::function would throw, so a Music with functions left out makes the
        // action do nothing.
        if (pause) {
            pause();
        }
    });
    actions.registerHandler(Kind::resumeMusic, owner, [play = music_.play](const TavrinAction&) {
        if (play) {
            play();
        }
    });
    actions.registerHandler(Kind::duckMusic, owner, [duck = music_.duck](const TavrinAction&) {
        if (duck) {
            duck();
        }
    });
    // The text goes on as it came: the centre trims it and drops a blank one.
    actions.registerHandler(Kind::showZodizNotice, owner, [show = showNotice_](const TavrinAction& action) {
        if (show) {
            show(action.text(), action.noticeAction());
        }
    });

    // Activating twice in a row would otherwise leave two sets of subscriptions, and each track
    // change would be published twice.
    subscriptions_.cancelAll();
    std::weak_ptr<ZodizModule*> weak = self_;
    if (music_.isPlaying) {
        subscriptions_.add(
            music_.isPlaying([weak, last = std::optional<bool>()](const bool& playing) mutable {
                const auto self = weak.lock();
                if (!self || *self == nullptr || last == playing) {
                    return;
                }
                last = playing;
                (*self)->core_.context().isMusicPlaying.set(playing);
            }));
    }
    if (music_.track) {
        // The first key that comes through is the state at activation, not a change.
        subscriptions_.add(music_.track([weak, last = std::optional<std::optional<std::string>>()](
                                            const std::optional<TrackInfo>& track) mutable {
            const auto self = weak.lock();
            if (!self || *self == nullptr) {
                return;
            }
            auto key = trackKey(track);
            // The outer optional says whether a value has come yet, the inner one whether it held
            // a track. Starting without a track, the first value is only recorded; a song then
            // publishes, the same song with other details does not, and going back to no track
            // publishes again.
            if (last && *last == key) {
                return;
            }
            const bool first = !last.has_value();
            // Recorded after first is read and before publishing, so a track that arrives while
            // the event is being handled is compared with the new key.
            last = std::move(key);
            if (!first) {
                (*self)->core_.bus().publish(TavrinEvent::musicChanged(),
                                             TavrinParticipant::module(TavrinModuleID::zodiz));
            }
        }));
    }
}

void ZodizModule::deactivate() {
    // Cancelled before the flag is cleared, so that no late value can set it to true again. The
    // next activate() starts with fresh last values and sets the flag anew.
    subscriptions_.cancelAll();
    core_.context().isMusicPlaying.set(false);
}
