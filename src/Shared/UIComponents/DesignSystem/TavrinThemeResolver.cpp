/*
 * Keeps two published themes in step with the settings, the system appearance and the music. The
 * constructor resolves a first theme at once; after that each source of change leads to refresh()
 * on the main loop, which reads the settings and system flags afresh instead of taking them from
 * the event. Music values may arrive on other threads, so they meet in a locked Music record and
 * cross over as a posted pair, stored in artwork_ and hasTrack_ just before the refresh. The
 * static functions work from their arguments alone.
 */
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"

#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Platform/RunLoop.h"
#include "Platform/SystemAppearance.h"
#include "Shared/Models/TavrinSettings.h"
#include "Shared/UIComponents/DesignSystem/RoleColors.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

// The limit is inclusive: a cover colour of saturation 0.15 is taken, one of 0.14 is not.
constexpr double kMinCoverSaturation = 0.15;

PlayerColorMode playerMode(std::string_view text) {
    // Text that fromRaw does not know falls back to the artwork mode.
    return PlayerColorModes::fromRaw(text).value_or(PlayerColorMode::artwork);
}

TavrinProgressStyle progressStyle(std::string_view text) {
    return text == "plain" ? TavrinProgressStyle::plain : TavrinProgressStyle::gradient;
}

// These factors repeat those of TavrinTextSizes::scale, so a change to one set has to be made in
// the other too. Unknown text gives 1.0.
double textScale(std::string_view size) {
    if (size == "compact") {
        return 0.9;
    }
    if (size == "large") {
        return 1.1;
    }
    return 1.0;
}

double clampedIntensity(double intensity) {
    if (intensity <= 0) {
        return 0;
    }
    return intensity > 1 ? 1 : intensity; // a NaN stays as it is, as the settings gave it
}

} // namespace

// The latest value of each music source, combined on whichever thread the
// sources speak and handed to the main loop as pairs.
struct TavrinThemeResolver::Music {
    // Guards artwork and hasTrack, which the handlers write from the sources' threads.
    std::mutex mutex;
    // Two levels of empty: the outer one means the source has not spoken yet, the inner one that
    // it spoke and there are no colours. Only the outer one holds back delivery.
    std::optional<std::optional<ArtworkColors>> artwork;
    std::optional<bool> hasTrack;
    // Kept beside the state so that dropping the record ends both subscriptions; being declared
    // last, they are destroyed before the values and the mutex their handlers use.
    platform::Subscription artworkSubscription;
    platform::Subscription trackSubscription;
};

// Both themes are usable as soon as construction ends. No artwork is known yet, so the notch's
// theme starts as a copy of the other; this relies on theme_ being declared before zodizTheme_,
// since members are initialised in declaration order.
TavrinThemeResolver::TavrinThemeResolver(SettingsManagerProtocol& settingsManager,
                                         platform::SystemAppearance& systemAppearance,
                                         platform::RunLoop& mainLoop)
    : settingsManager_(settingsManager), systemAppearance_(systemAppearance), mainLoop_(mainLoop),
      theme_(resolve(settingsManager.settings(), systemAppearance.prefersDark(),
                     systemAppearance.reduceTransparency(), systemAppearance.increaseContrast(),
                     std::nullopt)),
      zodizTheme_(theme_.get()), self_(std::make_shared<TavrinThemeResolver*>(this)) {
    // The settings publisher hands over its current record at once, so a first
    // refresh follows one turn after creation.
    cancellables_.add(settingsManager_.settingsPublisher().subscribe(
        [this](const TavrinSettings&) { refresh(); }, &mainLoop_));
    // The appearance handler captures the weak handle and the loop, not `this`, so a turn that
    // runs after destruction finds nothing to lock. The handle points to a pointer, hence the
    // double dereference.
    std::weak_ptr<TavrinThemeResolver*> weak = self_;
    cancellables_.add(systemAppearance_.subscribeChanges([weak, &loop = mainLoop_] {
        loop.post([weak] {
            if (auto self = weak.lock()) {
                (*self)->refresh();
            }
        });
    }));
}

TavrinThemeResolver::~TavrinThemeResolver() {
    // Stop the sources first; anything already posted sees the resolver gone.
    music_.reset();
    // The settings handler captures `this` directly and does not check the weak handle, so its
    // subscription has to end here, before the members go.
    cancellables_.cancelAll();
    self_.reset();
}

void TavrinThemeResolver::observeMusic(Source<std::optional<ArtworkColors>> artwork, Source<bool> hasTrack) {
    // Dropping the old record before subscribing again makes its weak pointers expire, which is
    // how pairs still queued from the old sources are recognised.
    music_.reset();
    auto music = std::make_shared<Music>();
    std::weak_ptr<Music> weakMusic = music;
    std::weak_ptr<TavrinThemeResolver*> weakSelf = self_;
    platform::RunLoop* loop = &mainLoop_;

    // Called with the lock held after either value changed: posts the pair once both exist.
    auto deliver = [weakSelf, weakMusic, loop](const Music& state) {
        // An artwork value alone waits here until the track source has spoken, and the other way
        // round.
        if (!state.artwork || !state.hasTrack) {
            return;
        }
        // The pair is copied into the task, so the main loop never needs the lock. Posting while
        // the lock is held also queues pairs in the order in which the state changed.
        loop->post([weakSelf, weakMusic, artwork = *state.artwork, hasTrack = *state.hasTrack] {
            auto self = weakSelf.lock();
            // Pairs from sources that were replaced meanwhile are dropped.
            if (!self || weakMusic.expired()) {
                return;
            }
            (*self)->artwork_ = artwork;
            (*self)->hasTrack_ = hasTrack;
            (*self)->refresh();
        });
    };

    // The handler holds the record weakly: the record owns the subscription, so a strong capture
    // would form a cycle that never frees. A source may call back during this very call; the local
    // `music` keeps the record alive for that, although music_ is not set yet.
    auto artworkSubscription = artwork([weakMusic, deliver](const std::optional<ArtworkColors>& colors) {
        if (auto state = weakMusic.lock()) {
            std::lock_guard lock(state->mutex);
            state->artwork = colors;
            deliver(*state);
        }
    });
    auto trackSubscription = hasTrack([weakMusic, deliver](const bool& present) {
        if (auto state = weakMusic.lock()) {
            std::lock_guard lock(state->mutex);
            // An empty optional equals neither true nor false, so a first value of false still
            // gets through and is delivered.
            if (state->hasTrack == present) {
                return;
            }
            state->hasTrack = present;
            deliver(*state);
        }
    });
    music->artworkSubscription = std::move(artworkSubscription);
    music->trackSubscription = std::move(trackSubscription);
    music_ = std::move(music);
}

void TavrinThemeResolver::observeMusic(platform::Published<std::optional<ArtworkColors>>& artwork,
                                       platform::Published<bool>& hasTrack) {
    // Each publisher is wrapped as a source. No loop is passed to subscribe, because the other
    // overload makes the hop to the main loop itself. The wrappers refer to the publishers by
    // reference but are called only during this call.
    observeMusic(
        [&artwork](std::function<void(const std::optional<ArtworkColors>&)> handler) {
            return artwork.subscribe(std::move(handler));
        },
        [&hasTrack](std::function<void(const bool&)> handler) {
            return hasTrack.subscribe(std::move(handler));
        });
}

void TavrinThemeResolver::refresh() {
    const TavrinSettings& settings = settingsManager_.settings();
    TavrinTheme next =
        resolve(settings, systemAppearance_.prefersDark(), systemAppearance_.reduceTransparency(),
                systemAppearance_.increaseContrast(), artwork_);
    // This decides only whether the notch's accent follows the cover; the artwork goes to
    // resolve() in any case, for the player's colours.
    const bool followsCover =
        settings.enableMusicModule && hasTrack_ && settings.playerColorMode == "artwork";
    // Has to be computed before `next` is moved from on the following line.
    TavrinTheme nextZodiz = zodizTheme(next, artwork_, followsCover);
    theme_.setIfChanged(std::move(next));
    zodizTheme_.setIfChanged(std::move(nextZodiz));
}

TavrinTheme TavrinThemeResolver::resolve(const TavrinSettings& settings, bool systemIsDark,
                                         bool reduceTransparency, bool increaseContrast,
                                         const std::optional<ArtworkColors>& artwork) {
    const TavrinAppearance look = appearance(settings.zodizTheme, systemIsDark, reduceTransparency);
    // A stored accent that does not parse as a hex colour gives mandarina.
    const TavrinRGB accent =
        TavrinRGB::fromHexString(settings.accentColorHex).value_or(TavrinTokens::mandarina);
    const RoleColors player = RoleColors::player(artwork, playerMode(settings.playerColorMode), look, accent);
    TavrinTheme theme{look,
                      player,
                      progressStyle(settings.progressStyle),
                      settings.artworkTintEnabled,
                      {settings.neonBorderEnabled, clampedIntensity(settings.neonIntensity)},
                      settings.dimDuringFocus,
                      increaseContrast,
                      textScale(settings.zodizTextSize),
                      accent,
                      std::nullopt};
    // Set after construction, as the initialiser list above does not carry it.
    theme.reduceTransparency = reduceTransparency;
    return theme;
}

TavrinAppearance TavrinThemeResolver::appearance(std::string_view zodizTheme, bool systemIsDark,
                                                 bool reduceTransparency) {
    if (zodizTheme == "light") {
        return TavrinAppearance::light;
    }
    if (zodizTheme == "liquid") {
        // Reduced transparency turns liquid into dark even when the system prefers light.
        return reduceTransparency ? TavrinAppearance::dark : TavrinAppearance::liquid;
    }
    if (zodizTheme == "system") {
        return systemIsDark ? TavrinAppearance::dark : TavrinAppearance::light;
    }
    // Both "dark" and any unknown text end here.
    return TavrinAppearance::dark;
}

TavrinTheme TavrinThemeResolver::zodizTheme(const TavrinTheme& theme,
                                            const std::optional<ArtworkColors>& cover, bool followsCover) {
    // The cover is tested before it is dereferenced. A near-grey cover fails the saturation test,
    // and the notch then keeps the ordinary accent.
    if (followsCover && cover && cover->primary.hsl().saturation >= kMinCoverSaturation) {
        return theme.withAccent(cover->primary, cover->secondary);
    }
    return theme;
}
