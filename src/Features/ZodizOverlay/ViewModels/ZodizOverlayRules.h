#pragma once

#include "Platform/Geometry.h"
#include "Shared/Models/SystemHUDEvent.h"
#include "Shared/Models/ZodizPage.h"
#include "Shared/Models/ZodizState.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/ZodizLightEffect.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <optional>
#include <string_view>
#include <vector>

class ModuleRegistry;
struct TavrinModuleLayout;
struct TavrinSettings;

// What the notch's root view decides, apart from drawing: the accent it
// publishes to every child, the background's tint and light effect, which
// content each state shows, what the page area and the bottom of the open
// notch hold, and the measures of the surface inside the panel's shadow
// margin. Pure; main thread like the view.
class ZodizOverlayRules final {
public:
    ZodizOverlayRules() = delete;

    // The panel is this much larger than the notch on the left, right and bottom.
    static constexpr double shadowMargin = 44;
    // The notice and HUD bands below the notch.
    static constexpr double bandHeight = 46;
    static constexpr double fallbackZodizHeight = 34;
    static constexpr double expandedSpacing = 8;
    static constexpr double expandedSidePadding = 16;
    static constexpr double expandedBottomPadding = 12;
    static constexpr double expandedTopPaddingWithoutZodiz = 16;
    // The bump grows the surface from its top edge.
    static constexpr double bumpScaleX = 1.06;
    static constexpr double bumpScaleY = 1.14;
    // The reveal of the open content: blur radius and shrink at its start.
    static constexpr double revealBlurRadius = 8;
    static constexpr double revealShrink = 0.04;

    // Music counts when its page may show (owner active or absent, page not
    // hidden) and a track is loaded.
    static bool isMusicActive(const ModuleRegistry& registry, const TavrinModuleLayout& layout,
                              bool hasTrack);

    static TavrinAccentRole accentRole(ZodizState state, ZodizPage activePage, bool isMusicActive,
                                       bool isPomodoroActive, std::string_view pomodoroPriorityMode);
    // Follows the page alone, whatever the state.
    static std::optional<TavrinRGB> tintColor(ZodizPage activePage, bool isMusicActive,
                                              const TavrinTheme& theme);
    static std::optional<ZodizLightEffect> lightEffect(const TavrinSettings& settings, bool reduceMotion,
                                                       const TavrinTheme& theme, bool isMusicActive,
                                                       bool isPlaying);
    static bool isDimmed(const TavrinTheme& theme, bool isFocusBlockRunning) {
        return theme.dimsDuringFocus && isFocusBlockRunning;
    }

    enum class Content { noticeBand, hudBand, expanded, closed };
    static Content content(ZodizState state, bool hasNotice, bool enableSystemHUD);

    enum class PageArea { page, noPages, empty };
    static PageArea pageArea(const std::vector<ZodizPage>& visiblePages, ZodizPage activePage);

    enum class BottomItem { noticeCapsule, hudBar, none };
    static BottomItem bottomItem(bool hasNotice, bool isHUDVisible,
                                 const std::optional<SystemHUDEvent>& event, ZodizPage activePage);

    // Measures. The notch height counts only on a screen with a camera housing.
    static double zodizHeight(std::optional<double> physicalZodizHeight);
    static platform::Size panelSize(platform::Size currentSize);
    static double clipRadius(ZodizState state);
    // The space above a band or the open content: the housing's height, or a
    // fixed padding (open) and nothing (bands) without one.
    static double bandTopSpacer(bool hasHardwareZodiz, double zodizHeight);
    static double expandedTopPadding(bool hasHardwareZodiz, double zodizHeight);
    static platform::Size expandedFrame(platform::Size expandedSize, bool hasHardwareZodiz,
                                        double zodizHeight);
    // Pages get the expanded width less the two side paddings.
    static double pageAvailableWidth(platform::Size expandedSize);
};
