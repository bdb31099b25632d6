#pragma once

#include "Shared/UIComponents/DesignSystem/Components/TavrinCalendarModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules of a task row of the focus page, apart from its widgets.
namespace FocusTaskRowModel {

// The estimate chip: blocks done against the estimate.
struct EstimateChip final {
    std::string text;
    // "Add an estimate" is a word, set in the callout style; numbers are metric.
    bool isPlaceholder = false;
    // More blocks done than estimated.
    bool isWarning = false;
};
EstimateChip estimateChip(int estimatedSessions, int loggedSessions);
// The chip's spoken label and its tooltip (which names the minutes).
std::string estimateAccessibilityLabel(int estimatedSessions, int loggedSessions);
std::string estimateHelp(int loggedSessions, int loggedMinutes);
// The menu's entries: none, then one to eight blocks.
std::vector<std::string> estimateMenuTitles();

// The colour role of the due chip.
enum class DueTone { tertiary, danger, accent, secondary };
DueTone dueTone(std::optional<TavrinCalendarModel::Date> dueDate, bool isCompleted,
                TavrinCalendarModel::Date now, const TavrinCalendarModel::Calendar& calendar);
// 00:00 of the day `days` days after today, as the due menu sets it.
std::optional<TavrinCalendarModel::Date> dueInDays(int days, TavrinCalendarModel::Date now,
                                                   const TavrinCalendarModel::Calendar& calendar);

// What a commit of the title field does.
struct TitleCommit final {
    enum class Kind {
        restore, // blank: the field shows the stored title again
        keep,    // unchanged after trimming: nothing is saved
        rename,  // save `title`
    };
    Kind kind = Kind::keep;
    std::string title;
};
TitleCommit commitTitle(std::string_view draft, std::string_view currentTitle);

// The task ids a drop on the row of `ownID` moves: every dropped text that
// is a task id (the canonical upper-case form), less the row's own, in
// the dropped order. Empty means the drop is refused.
std::vector<std::string> droppedIDs(const std::vector<std::string>& texts, std::string_view ownID);

// White space and line breaks trimmed from both ends, as the task list
// trims titles.
std::string trimmed(std::string_view text);

} // namespace FocusTaskRowModel
