#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <string>
#include <string_view>
#include <vector>

// One choice of a menu picker: the text shown verbatim and the value it
// selects. Values need not be distinct.
template <class Value> struct TavrinMenuOption final {
    std::string title;
    Value value;
};

// The colours of the closed picker.
struct TavrinMenuPickerLook final {
    TavrinRGB fill;
    // 1 point inside the rounded edge.
    TavrinRGB outline;
    TavrinRGB title;
    TavrinRGB chevron;

    friend bool operator==(const TavrinMenuPickerLook&, const TavrinMenuPickerLook&) = default;
};

// The themed drop-down chooser: closed, the current choice's title and a
// chevron on a field-sized control; open, the desktop's pop-up menu.
namespace TavrinMenuPickerModel {

inline constexpr double height = TavrinTokens::Height::field;
inline constexpr double cornerRadius = TavrinTokens::Radius::field;
inline constexpr double horizontalPadding = TavrinTokens::Space::m;
inline constexpr double spacing = TavrinTokens::Space::s;
inline constexpr double minimumSpacer = 8;
inline constexpr double outlineWidth = 1;
inline constexpr std::string_view chevronSymbol = "chevron.up.chevron.down";
inline constexpr TavrinTextStyle titleStyle = TavrinTextStyle::body;
inline constexpr TavrinTextStyle chevronStyle = TavrinTextStyle::system(9, TavrinFontWeight::semibold);

// Under increased contrast only the chevron and the outline grow stronger.
TavrinMenuPickerLook look(const TavrinTheme& theme);

// The title of the first option, in order, whose value equals the
// selection; empty when none does.
template <class Value>
std::string selectedTitle(const std::vector<TavrinMenuOption<Value>>& options, const Value& selection) {
    for (const auto& option : options) {
        if (option.value == selection) {
            return option.title;
        }
    }
    return {};
}

// Which items carry the check mark: each decides by itself, so every option
// equal to the selection is checked.
template <class Value>
std::vector<bool> checkedOptions(const std::vector<TavrinMenuOption<Value>>& options,
                                 const Value& selection) {
    std::vector<bool> checked;
    checked.reserve(options.size());
    for (const auto& option : options) {
        checked.push_back(option.value == selection);
    }
    return checked;
}

// A menu item's text as the desktop's menus take it: a single '&' would
// mark a keyboard mnemonic and vanish, so each one is doubled.
std::string menuItemText(std::string_view title);

// The title's room in a control `controlWidth` wide: what the padding, the
// chevron, the spacer's minimum and the two gaps beside it leave.
double titleWidth(double controlWidth, double chevronWidth);
// The width that shows the whole title.
double idealWidth(double titleWidth, double chevronWidth);

} // namespace TavrinMenuPickerModel
