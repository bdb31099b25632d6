#pragma once

#include "Shared/Models/BatteryInfo.h"
#include "Shared/Models/ZodizPage.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <optional>
#include <string>
#include <vector>

// What the expanded notch's header shows, apart from its drawing: one tab per
// page it is given (which is selected, which show a title, in which
// colours), the battery indicator, and the pin button's face.
class ZodizHeaderBarRules final {
public:
    ZodizHeaderBarRules() = delete;

    static constexpr double barHeight = 30;
    static constexpr double spacing = 8;
    static constexpr double stripPadding = 3;
    static constexpr double tabHeight = 24;
    static constexpr double tabSpacing = 6;
    static constexpr double tabSymbolSize = 11;
    static constexpr double tabSymbolFrame = 14;
    static constexpr double batterySpacing = 5;
    static constexpr double batterySymbolSize = 11;
    // From this many tabs on, only the selected one carries its title.
    static constexpr std::size_t titleLimit = 4;
    // Narrower expanded notches show the battery symbol alone.
    static constexpr double batteryPercentMinimumWidth = 470;
    // At or below this level the battery is drawn as a warning.
    static constexpr int batteryWarningLevel = 19;

    struct Tab final {
        ZodizPage page = ZodizPage::music;
        bool isSelected = false;
        bool showsTitle = false;
        TavrinRGB symbolColor;
        TavrinRGB titleColor;
        // The title in the strong callout style (selected) or the plain one.
        bool titleIsStrong = false;
        double horizontalPadding = 8;
    };
    // One tab per page, in the order given; none selected when `active` is not among them.
    static std::vector<Tab> tabs(const std::vector<ZodizPage>& pages, ZodizPage active,
                                 const TavrinTheme& theme, TavrinAccentRole accentRole);
    // The strip's outline and the divider.
    static TavrinRGB lineColor(const TavrinTheme& theme);

    struct Battery final {
        std::string symbol;
        TavrinRGB color;
        bool showsPercent = false;
        // The percentage as a fraction for the percent text (p / 100).
        double fraction = 0;
        std::string toolTip;
        std::string accessibilityLabel;
    };
    // None on a machine without a battery.
    static std::optional<Battery> battery(const BatteryInfo& info, double expandedWidth,
                                          const TavrinTheme& theme);
    // "battery.0" … "battery.100", or the charging symbol.
    static std::string batterySymbol(int percentage, bool isCharging);

    struct Pin final {
        std::string symbol;
        std::string label;
        bool isActive = false;
    };
    static Pin pin(bool isPinned);
};
