#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SettingsManagerProtocol;

// What the excluded-folders editor decides: which block it shows, what a
// removal writes, its sizes and text styles. The paths are the user's data:
// shown as written, never sorted, shortened, checked on disk or looked up as
// keys. Pure.
namespace ExcludedPathsList {

// The list the editor reads and writes, owned by its host. `changes`, when
// set, calls its argument whenever the list may have changed elsewhere, for
// as long as the returned subscription lives.
struct Binding final {
    std::function<std::vector<std::string>()> get;
    std::function<void(const std::vector<std::string>&)> set;
    std::function<platform::Subscription(std::function<void()>)> changes;
};

// The list as the settings hold it: read from the current record, written
// by saving a copy of the whole record with only that field replaced.
Binding settingsBinding(SettingsManagerProtocol& settings);

enum class Content { emptyBox, rows };
Content content(const std::vector<std::string>& paths);

// Every entry equal to `path` (exact, case-sensitive) goes; the others keep
// their order.
std::vector<std::string> removing(const std::vector<std::string>& paths, std::string_view path);

inline constexpr double kRowSpacing = 4;
inline constexpr double kRowContentSpacing = 8;
inline constexpr double kRowInsetX = 10;
inline constexpr double kRowInsetY = 5;
inline constexpr double kEmptyInset = 8;
inline constexpr double kEmptyContentSpacing = 6;
inline constexpr double kCornerRadius = 8;

inline constexpr TavrinTextStyle kSymbolStyle{11, TavrinFontWeight::regular, TavrinFontDesign::standard,
                                              false};
inline constexpr TavrinTextStyle kPathStyle{11, TavrinFontWeight::medium, TavrinFontDesign::standard, true};
inline constexpr TavrinTextStyle kRemoveStyle{12, TavrinFontWeight::regular, TavrinFontDesign::standard,
                                              false};

} // namespace ExcludedPathsList
