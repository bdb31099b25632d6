#include "Features/MainWindow/Models/HubSuggestions.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/MainWindow/Models/HubHomeText.h"

#include <algorithm>

namespace HubSuggestions {

std::vector<HubSuggestion> make(const std::set<TavrinModuleID>& active, std::optional<double> diskFreeGB) {
    std::vector<HubSuggestion> result;
    if (diskFreeGB && *diskFreeGB < kLowDiskGB) {
        if (const auto bytes = HubHomeText::freeBytes(diskFreeGB)) {
            const std::string text =
                loc("hub.suggestion.disk", HubHomeText::freeSpace(*bytes, LocalizationManager::appLocale()));
            if (active.contains(TavrinModuleID::cleaner)) {
                result.push_back({"diskReview", text, loc("hub.suggestion.disk.review"),
                                  HubSuggestion::Target::moduleTarget(TavrinModuleID::cleaner)});
            } else {
                result.push_back({"diskMeetCleaner", text, loc("hub.suggestion.meetCleaner"),
                                  HubSuggestion::Target::gallery()});
            }
        }
    }
    if (!active.contains(TavrinModuleID::focus)) {
        result.push_back({"meetFocus", loc("hub.suggestion.focus"), loc("hub.suggestion.meetFocus"),
                          HubSuggestion::Target::gallery()});
    }
    if (!active.contains(TavrinModuleID::clipboard)) {
        result.push_back({"meetClipboard", loc("hub.suggestion.clipboard"),
                          loc("hub.suggestion.meetClipboard"), HubSuggestion::Target::gallery()});
    }
    return result;
}

std::optional<HubSuggestion> choose(const std::vector<HubSuggestion>& candidates,
                                    const std::vector<std::string>& dismissed) {
    for (const auto& candidate : candidates) {
        if (std::find(dismissed.begin(), dismissed.end(), candidate.id) == dismissed.end()) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace HubSuggestions

namespace HubDismissedSuggestions {

std::vector<std::string> parse(std::string_view stored) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= stored.size()) {
        const std::size_t comma = stored.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? stored.size() : comma;
        if (end > start) {
            ids.emplace_back(stored.substr(start, end - start));
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return ids;
}

std::string appending(std::string_view stored, std::string_view id) {
    std::vector<std::string> ids = parse(stored);
    ids.emplace_back(id);
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) {
            joined += ',';
        }
        joined += ids[i];
    }
    return joined;
}

} // namespace HubDismissedSuggestions
