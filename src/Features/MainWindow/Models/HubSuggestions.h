#pragma once

#include "Core/Modules/TavrinModuleID.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// One suggestion of the home page's bar. `id` is what a dismissal records.
struct HubSuggestion {
    struct Target {
        enum class Kind { module, gallery };
        Kind kind = Kind::gallery;
        // Meaningful for `module` only.
        TavrinModuleID module = TavrinModuleID::cleaner;

        static Target moduleTarget(TavrinModuleID id) { return {Kind::module, id}; }
        static Target gallery() { return {Kind::gallery, TavrinModuleID::cleaner}; }

        friend bool operator==(const Target& a, const Target& b) {
            return a.kind == b.kind && (a.kind != Kind::module || a.module == b.module);
        }
    };

    std::string id;
    std::string text;
    std::string actionTitle;
    Target target;

    friend bool operator==(const HubSuggestion&, const HubSuggestion&) = default;
};

// The candidates for the home page's suggestion bar. Pure apart from the
// localization tables and the application's language.
namespace HubSuggestions {

// Below this much free space (decimal gigabytes) the disk is worth a look.
inline constexpr double kLowDiskGB = 20.0;

// In order: one disk suggestion when the free space is known and low, then
// the focus and clipboard modules while they are off.
std::vector<HubSuggestion> make(const std::set<TavrinModuleID>& active, std::optional<double> diskFreeGB);

// The first candidate not dismissed.
std::optional<HubSuggestion> choose(const std::vector<HubSuggestion>& candidates,
                                    const std::vector<std::string>& dismissed);

} // namespace HubSuggestions

// The dismissed suggestions as the user defaults keep them: their ids
// joined by commas, oldest first.
namespace HubDismissedSuggestions {

inline constexpr std::string_view kDefaultsKey = "hub.home.dismissedSuggestions";

// Split at every comma; empty pieces dropped, nothing trimmed.
std::vector<std::string> parse(std::string_view stored);
// The stored text after dismissing `id` (appended even when already there).
std::string appending(std::string_view stored, std::string_view id);

} // namespace HubDismissedSuggestions
