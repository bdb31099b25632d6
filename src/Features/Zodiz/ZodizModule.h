#pragma once

#include "Core/Modules/TavrinAction.h"
#include "Core/Modules/TavrinModule.h"
#include "Features/Zodiz/Music/Models/TrackInfo.h"
#include "Platform/Published.h"

#include <functional>
#include <optional>
#include <string>

class TavrinCore;

// The notch module's object in the core. While it runs it serves the
// actions pauseMusic, resumeMusic, duckMusic and showZodizNotice (owner: the
// notch module), mirrors whether music plays into the context's
// isMusicPlaying, and publishes musicChanged when the title or artist of the
// current track changes (not for the state at activation). It reaches now
// playing only through `Music`. Main thread only.
class ZodizModule final : public TavrinModule {
public:
    // What the module needs of now playing.
    struct Music final {
        // Each subscribes a handler that gets the current value at once and
        // then every assignment, on the main thread, until the subscription ends.
        std::function<platform::Subscription(std::function<void(const bool&)>)> isPlaying;
        std::function<platform::Subscription(std::function<void(const std::optional<TrackInfo>&)>)> track;
        std::function<void()> play;
        std::function<void()> pause;
        // Lowers the player's own volume for a moment.
        std::function<void()> duck;

        // Over the installed AudioMediaService: its published state, play()
        // and pause(), and ducking to 15 % for 4 s. The service is looked up
        // at each use, so the value may be made before it is installed.
        static Music live();
    };

    using ShowNotice = std::function<void(const std::string& text, std::optional<TavrinNoticeAction> action)>;

    // The notices go to the installed ZodizNoticeCenter (looked up at each
    // notice) unless another sink is given.
    ZodizModule(TavrinCore& core, Music music, ShowNotice showNotice = defaultNoticeSink());
    ~ZodizModule() override;
    ZodizModule(const ZodizModule&) = delete;
    ZodizModule& operator=(const ZodizModule&) = delete;

    const TavrinModuleManifest& manifest() const override { return manifest_; }
    // Registers the four handlers afresh and starts both subscriptions.
    void activate() override;
    // Ends the subscriptions and clears the shared music flag; the handlers
    // stay registered (the action center refuses them while the module is off).
    void deactivate() override;

    // The key that tells one track from another: none without a track, else
    // title, U+001F, artist.
    static std::optional<std::string> trackKey(const std::optional<TrackInfo>& track);
    static ShowNotice defaultNoticeSink();

private:
    TavrinModuleManifest manifest_;
    TavrinCore& core_;
    Music music_;
    ShowNotice showNotice_;
    platform::SubscriptionSet subscriptions_;
    // Lets a subscription that outlives the module ignore its values.
    std::shared_ptr<ZodizModule*> self_;
};
