#pragma once

#include "Core/Architecture/SharedInstance.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/ArtworkColors.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class SettingsManagerProtocol;
struct TavrinSettings;

namespace platform {
class RunLoop;
class SystemAppearance;
} // namespace platform

// Turns the appearance settings, the desktop's appearance and accessibility
// preferences and the current artwork colours into the two themes the program
// draws with: `theme` for windows, menus and settings, and `zodizTheme` for the
// notch and what depicts it, which follows the cover while the player does.
// Each is published only when it differs from the current one, `theme` first.
//
// Main thread only. Every input is handled one run-loop turn after it was
// raised, so a refresh reads the settings store's record after it settled.
// The store, the appearance and the loop must outlive the resolver.
class TavrinThemeResolver final : public SharedInstance<TavrinThemeResolver> {
public:
    // Something that hands each of its values to a handler until the returned
    // subscription ends; it may call the handler on any thread.
    template <class T> using Source = std::function<platform::Subscription(std::function<void(const T&)>)>;

    TavrinThemeResolver(SettingsManagerProtocol& settingsManager,
                        platform::SystemAppearance& systemAppearance, platform::RunLoop& mainLoop);
    ~TavrinThemeResolver();
    TavrinThemeResolver(const TavrinThemeResolver&) = delete;
    TavrinThemeResolver& operator=(const TavrinThemeResolver&) = delete;

    const TavrinTheme& theme() const { return theme_.get(); }
    const TavrinTheme& zodizTheme() const { return zodizTheme_.get(); }
    platform::Published<TavrinTheme>& themePublisher() { return theme_; }
    platform::Published<TavrinTheme>& zodizThemePublisher() { return zodizTheme_; }

    // Follows the now-playing artwork colours and whether a track is present.
    // Nothing reaches the themes until both sources gave a value; repeated
    // track presence values are dropped, repeated artwork is not. A new call
    // replaces the previous sources.
    void observeMusic(Source<std::optional<ArtworkColors>> artwork, Source<bool> hasTrack);
    void observeMusic(platform::Published<std::optional<ArtworkColors>>& artwork,
                      platform::Published<bool>& hasTrack);

    // Recomputes both themes from the current inputs.
    void refresh();

    static TavrinTheme resolve(const TavrinSettings& settings, bool systemIsDark, bool reduceTransparency,
                               bool increaseContrast, const std::optional<ArtworkColors>& artwork);
    static TavrinAppearance appearance(std::string_view zodizTheme, bool systemIsDark,
                                       bool reduceTransparency);
    // The notch's theme: `theme` with the cover's colours as its accent when
    // the cover is followed and colourful enough.
    static TavrinTheme zodizTheme(const TavrinTheme& theme, const std::optional<ArtworkColors>& cover,
                                  bool followsCover);

private:
    struct Music;

    SettingsManagerProtocol& settingsManager_;
    platform::SystemAppearance& systemAppearance_;
    platform::RunLoop& mainLoop_;
    platform::Published<TavrinTheme> theme_;
    platform::Published<TavrinTheme> zodizTheme_;
    std::optional<ArtworkColors> artwork_;
    bool hasTrack_ = false;
    platform::SubscriptionSet cancellables_;
    std::shared_ptr<Music> music_;
    // Posted work holds this weakly and does nothing once the resolver is gone.
    std::shared_ptr<TavrinThemeResolver*> self_;
};
