#pragma once

#include "Features/Clipboard/Models/TextItem.h"
#include "Platform/RawValues.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One day group of the clipboard's texts list: the pinned entries, then
// today's, yesterday's, the six days before yesterday and the rest, each
// newest first. The list is regrouped from the history on every draw, so a
// page left open across midnight moves its entries on its next update.
struct ClipboardGroup final {
    enum class Kind { pinned, today, yesterday, week, older };

    Kind kind = Kind::today;
    // Never empty when made by make(); newest first.
    std::vector<TextItem> items;

    // The kind's raw value: the groups of one result have distinct ids.
    std::string_view id() const;
    // The localized title, looked up on each call.
    std::string title() const;

    // Pinned entries first whatever their date, then the unpinned ones by
    // the calendar day of their timestamp: at or after the start of today
    // (later times included), of yesterday, of the day seven days before
    // today, and older. Days are stepped by the calendar, so a 23- or 25-hour
    // day is one day; a boundary the calendar cannot compute falls back to
    // the start of today. Equal timestamps keep their input order. Kinds
    // without entries give no group. Pure: any thread.
    static std::vector<ClipboardGroup> make(const std::vector<TextItem>& items, double now,
                                            const TavrinCalendarModel::Calendar& calendar);

    friend bool operator==(const ClipboardGroup&, const ClipboardGroup&) = default;
};

std::string_view rawValue(ClipboardGroup::Kind kind);

namespace ClipboardGroupKinds {
inline constexpr auto kRawValues = platform::rawValues<ClipboardGroup::Kind>({
    {ClipboardGroup::Kind::pinned, "pinned"},
    {ClipboardGroup::Kind::today, "today"},
    {ClipboardGroup::Kind::yesterday, "yesterday"},
    {ClipboardGroup::Kind::week, "week"},
    {ClipboardGroup::Kind::older, "older"},
});
std::optional<ClipboardGroup::Kind> fromRaw(std::string_view raw);
} // namespace ClipboardGroupKinds
