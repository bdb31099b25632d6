/*
 * Answers the root view's questions, each from its arguments alone: which content suits a state,
 * what fills the page area and the bottom, which accent, tint and light effect apply, and how
 * large the surface is. isMusicActive settles whether music counts at all; accentRole, tintColor
 * and lightEffect take such an answer as a flag instead of asking the registry. The measures
 * belong together, since the frame and the top padding treat the housing as a pair.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayRules.h"

#include "Core/Modules/ModuleRegistry.h"
#include "Shared/Models/TavrinSettings.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"

#include <algorithm>

// The layout passed in serves both the owner test and the hidden-page test, so a caller can ask
// about a layout other than the registry's current one.
bool ZodizOverlayRules::isMusicActive(const ModuleRegistry& registry, const TavrinModuleLayout& layout,
                                      bool hasTrack) {
    const auto key = pageKey(ZodizPage::music);
    const auto owner = ModuleRegistry::owner(key);
    if (owner && !registry.isActive(*owner, layout)) {
        return false;
    }
    return !layout.isPageHidden(key) && hasTrack;
}

TavrinAccentRole ZodizOverlayRules::accentRole(ZodizState state, ZodizPage activePage, bool isMusicActive,
                                               bool isPomodoroActive, std::string_view pomodoroPriorityMode) {
    // Open, the page alone decides and the pomodoro has no say: any page but music gets the brand
    // accent even while a track is loaded.
    if (state == ZodizState::expanded) {
        return activePage == ZodizPage::music && isMusicActive ? TavrinAccentRole::artwork
                                                               : TavrinAccentRole::brand;
    }
    // Closed and in a HUD, a running pomodoro in focus mode outranks the cover.
    const bool focusLeads = isPomodoroActive && pomodoroPriorityMode == "focus";
    // Any priority mode other than "focus" leaves the accent to the cover, even with a pomodoro
    // running.
    return isMusicActive && !focusLeads ? TavrinAccentRole::artwork : TavrinAccentRole::brand;
}

std::optional<TavrinRGB> ZodizOverlayRules::tintColor(ZodizPage activePage, bool isMusicActive,
                                                      const TavrinTheme& theme) {
    // The pomodoro page is tinted whether or not a timer runs, while the music page without active
    // music has no tint.
    if (activePage == ZodizPage::pomodoro) {
        return theme.brandColors.accent;
    }
    if (activePage == ZodizPage::music && isMusicActive) {
        return theme.player.primary;
    }
    return std::nullopt;
}

std::optional<ZodizLightEffect> ZodizOverlayRules::lightEffect(const TavrinSettings& settings,
                                                               bool reduceMotion, const TavrinTheme& theme,
                                                               bool isMusicActive, bool isPlaying) {
    // None means no effect at all. A paused track still yields an effect, with isActive false, so
    // the two cases stay distinct for the caller.
    if (!settings.artworkParticlesEnabled || reduceMotion) {
        return std::nullopt;
    }
    ZodizLightEffect effect;
    effect.style = ZodizLightEffect::styleOrDefault(settings.lightEffectStyle);
    effect.colors = {theme.accentVivid, theme.accentVividEnd};
    effect.isActive = isMusicActive && isPlaying;
    return effect;
}

ZodizOverlayRules::Content ZodizOverlayRules::content(ZodizState state, bool hasNotice,
                                                      bool enableSystemHUD) {
    // Tested before the system HUD, so a notice wins when both apply and shows even with that HUD
    // switched off. Outside the HUD state a notice changes nothing here.
    if (state == ZodizState::hud && hasNotice) {
        return Content::noticeBand;
    }
    if (state == ZodizState::hud && enableSystemHUD) {
        return Content::hudBand;
    }
    // A HUD state with the system HUD off draws the open layout in the HUD's size.
    return state == ZodizState::closed ? Content::closed : Content::expanded;
}

ZodizOverlayRules::PageArea ZodizOverlayRules::pageArea(const std::vector<ZodizPage>& visiblePages,
                                                        ZodizPage activePage) {
    // Membership comes first: an active page in the list gives page, a list without it gives
    // empty, and an empty list gives noPages.
    if (std::find(visiblePages.begin(), visiblePages.end(), activePage) != visiblePages.end()) {
        return PageArea::page;
    }
    // A hidden active page among visible ones waits for the view model to move on.
    return visiblePages.empty() ? PageArea::noPages : PageArea::empty;
}

ZodizOverlayRules::BottomItem ZodizOverlayRules::bottomItem(bool hasNotice, bool isHUDVisible,
                                                            const std::optional<SystemHUDEvent>& event,
                                                            ZodizPage activePage) {
    if (hasNotice) {
        return BottomItem::noticeCapsule;
    }
    // The music page has a volume control of its own.
    if (isHUDVisible && event && !(activePage == ZodizPage::music && event->type == HUDType::volume)) {
        return BottomItem::hudBar;
    }
    return BottomItem::none;
}

double ZodizOverlayRules::zodizHeight(std::optional<double> physicalZodizHeight) {
    return physicalZodizHeight.value_or(fallbackZodizHeight);
}

// The width grows by the margin twice and the height once, as the top edge has none: 200 by 34
// becomes 288 by 78.
platform::Size ZodizOverlayRules::panelSize(platform::Size currentSize) {
    return {currentSize.width + 2 * shadowMargin, currentSize.height + shadowMargin};
}

double ZodizOverlayRules::clipRadius(ZodizState state) {
    return state == ZodizState::closed ? TavrinTokens::Radius::panelClosed : TavrinTokens::Radius::panelOpen;
}

// The flag decides, not the height: zodizHeight falls back to 34 when none is known, so a height
// does not prove there is a housing.
double ZodizOverlayRules::bandTopSpacer(bool hasHardwareZodiz, double zodizHeight) {
    return hasHardwareZodiz ? zodizHeight : 0;
}

double ZodizOverlayRules::expandedTopPadding(bool hasHardwareZodiz, double zodizHeight) {
    return hasHardwareZodiz ? zodizHeight : expandedTopPaddingWithoutZodiz;
}

// Goes with expandedTopPadding. For a height of 200 and a housing of 34, the frame is 234 and the
// padding takes the added 34 back. Without a housing the frame stays 200 and the 16 of padding
// comes out of it.
platform::Size ZodizOverlayRules::expandedFrame(platform::Size expandedSize, bool hasHardwareZodiz,
                                                double zodizHeight) {
    return {expandedSize.width, expandedSize.height + (hasHardwareZodiz ? zodizHeight : 0)};
}

double ZodizOverlayRules::pageAvailableWidth(platform::Size expandedSize) {
    return expandedSize.width - 2 * expandedSidePadding;
}
