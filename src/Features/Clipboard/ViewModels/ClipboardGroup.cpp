/*
 * Splits a flat list of texts into titled day groups. make() sorts a copy newest first, works out
 * three day boundaries from the calendar, deals the entries into one list per kind and returns the
 * non-empty lists in display order. The kind then serves as the group's id and selects its title.
 */
#include "Features/Clipboard/ViewModels/ClipboardGroup.h"

#include "Core/Localization/Loc.h"

#include <algorithm>
#include <array>

std::string_view rawValue(ClipboardGroup::Kind kind) {
    return ClipboardGroupKinds::kRawValues.rawValue(kind);
}

std::optional<ClipboardGroup::Kind> ClipboardGroupKinds::fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

std::string_view ClipboardGroup::id() const {
    return rawValue(kind);
}

std::string ClipboardGroup::title() const {
    switch (kind) {
    case Kind::pinned:
        return loc("clipboard.group.pinned");
    case Kind::today:
        return loc("clipboard.group.today");
    case Kind::yesterday:
        return loc("clipboard.group.yesterday");
    case Kind::week:
        return loc("clipboard.group.week");
    case Kind::older:
        return loc("clipboard.group.older");
    }
    return loc("clipboard.group.older");
}

std::vector<ClipboardGroup> ClipboardGroup::make(const std::vector<TextItem>& items, double now,
                                                 const TavrinCalendarModel::Calendar& calendar) {
    std::vector<TextItem> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TextItem& a, const TextItem& b) { return a.timestamp > b.timestamp; });

    // Without a start of today every unpinned entry counts as today's, the
    // first test below; that is the same fallback the other two boundaries take.
    const double startOfToday = calendar.startOfDay(now).value_or(now);
    const double startOfYesterday = calendar.addingDays(-1, startOfToday).value_or(startOfToday);
    // With today the 10th, yesterday is the 9th and the week runs from the 3rd to the 8th.
    const double startOfWeek = calendar.addingDays(-7, startOfToday).value_or(startOfToday);

    // This order must match the enum's declaration: entries are filed below by the kind's numeric
    // value and read back by position here, so a mismatch would put them under the wrong title.
    constexpr std::array order{Kind::pinned, Kind::today, Kind::yesterday, Kind::week, Kind::older};
    std::array<std::vector<TextItem>, order.size()> lists;
    // The tests run from the latest boundary to the earliest and the first that holds decides.
    // Filing in sorted order keeps each list newest first without another sort.
    for (auto& item : sorted) {
        Kind kind = Kind::older;
        if (item.isPinned) {
            kind = Kind::pinned;
        } else if (item.timestamp >= startOfToday) {
            kind = Kind::today;
        } else if (item.timestamp >= startOfYesterday) {
            kind = Kind::yesterday;
        } else if (item.timestamp >= startOfWeek) {
            kind = Kind::week;
        }
        lists[static_cast<std::size_t>(kind)].push_back(std::move(item));
    }

    std::vector<ClipboardGroup> groups;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!lists[i].empty()) {
            groups.push_back(ClipboardGroup{order[i], std::move(lists[i])});
        }
    }
    return groups;
}
