/*
 * Converts notice buttons and action kinds to raw texts, and raw texts back to kinds.
 */
#include "Core/Modules/TavrinAction.h"

#include "Core/Localization/Loc.h"

namespace {
constexpr auto kNoticeActionRawValues = platform::rawValues<TavrinNoticeAction>({
    {TavrinNoticeAction::openTrash, "openTrash"},
});
} // namespace

std::string_view rawValue(TavrinNoticeAction action) {
    return kNoticeActionRawValues.rawValue(action);
}

std::string_view titleKey(TavrinNoticeAction action) {
    switch (action) {
    case TavrinNoticeAction::openTrash:
        return locKey("notice.action.openTrash");
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // about a case left out.
    return locKey("notice.action.openTrash");
}

std::string_view rawValue(TavrinAction::Kind kind) {
    return TavrinAction::kKindRawValues.rawValue(kind);
}

std::optional<TavrinAction::Kind> TavrinAction::kindFromRaw(std::string_view raw) {
    return kKindRawValues.fromRaw(raw);
}
