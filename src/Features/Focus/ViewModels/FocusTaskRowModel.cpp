/*
 * Decides the texts, colours and edits of a task row. Title drafts go through the hero's trimming
 * before they are compared, and dropped ids through canonicalUUID, so outer blanks in a draft or
 * the letter case of an id make no difference. Overdue is judged by the starts of days, not by the
 * time of day.
 */
#include "Features/Focus/ViewModels/FocusTaskRowModel.h"

#include "Core/Localization/Loc.h"
#include "Features/Focus/ViewModels/FocusDateText.h"
#include "Features/Focus/ViewModels/FocusHeroModel.h"

#include <algorithm>
#include <cctype>

namespace FocusTaskRowModel {

EstimateChip estimateChip(int estimatedSessions, int loggedSessions) {
    // Without an estimate there is no warning, however much is logged: 3 logged gives "3", while 5
    // logged of 4 gives "5/4" with the warning.
    const bool isWarning = estimatedSessions > 0 && loggedSessions > estimatedSessions;
    if (estimatedSessions <= 0) {
        if (loggedSessions <= 0) {
            return {loc("focus.estimate.add"), true, false};
        }
        return {std::to_string(loggedSessions), false, isWarning};
    }
    return {std::to_string(loggedSessions) + "/" + std::to_string(estimatedSessions), false, isWarning};
}

std::string estimateAccessibilityLabel(int estimatedSessions, int loggedSessions) {
    return loc("focus.estimate.a11y", loggedSessions, estimatedSessions);
}

std::string estimateHelp(int loggedSessions, int loggedMinutes) {
    return loc("focus.estimate.help", LocCount{loggedSessions}, loggedSessions,
               FocusDateText::duration(loggedMinutes));
}

std::vector<std::string> estimateMenuTitles() {
    // Each entry's position equals its block count, from 0 for none up to 8; a new entry in
    // between would break that match.
    std::vector<std::string> titles{loc("focus.estimate.none"), loc("focus.estimate.oneBlock")};
    for (int n = 2; n <= 8; ++n) {
        titles.push_back(loc("focus.estimate.blocks", n));
    }
    return titles;
}

DueTone dueTone(std::optional<TavrinCalendarModel::Date> dueDate, bool isCompleted,
                TavrinCalendarModel::Date now, const TavrinCalendarModel::Calendar& calendar) {
    if (!dueDate || isCompleted) {
        return DueTone::tertiary;
    }
    const auto dueDay = calendar.startOfDay(*dueDate);
    const auto today = calendar.startOfDay(now);
    // If a day start is missing, this test is skipped and the same-day test below still decides
    // between accent and secondary.
    if (dueDay && today && *dueDay < *today) {
        return DueTone::danger;
    }
    if (calendar.isSameDay(*dueDate, now)) {
        return DueTone::accent;
    }
    return DueTone::secondary;
}

std::optional<TavrinCalendarModel::Date> dueInDays(int days, TavrinCalendarModel::Date now,
                                                   const TavrinCalendarModel::Calendar& calendar) {
    const auto today = calendar.startOfDay(now);
    if (!today) {
        return std::nullopt;
    }
    // Counting from the start of today, not from now, keeps the present time of day out of the
    // result.
    return days == 0 ? today : calendar.addingDays(days, *today);
}

std::string trimmed(std::string_view text) {
    // The hero's rule: ASCII and the wider Unicode blanks alike.
    return FocusHeroModel::trimmedIntention(text).value_or(std::string());
}

TitleCommit commitTitle(std::string_view draft, std::string_view currentTitle) {
    const std::string title = trimmed(draft);
    if (title.empty()) {
        return {TitleCommit::Kind::restore, std::string(currentTitle)};
    }
    // A draft of " Plan " against a stored "Plan" is kept, so stray blanks cause no rename.
    if (title == currentTitle) {
        return {TitleCommit::Kind::keep, {}};
    }
    return {TitleCommit::Kind::rename, title};
}

namespace {

// The 8-4-4-4-12 hexadecimal form, in either case; ids compare in upper case.
std::optional<std::string> canonicalUUID(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters: the character functions have undefined behaviour for negative char
        // values, which non-ASCII bytes can be.
        if (dash ? out[i] != '-' : std::isxdigit(static_cast<unsigned char>(out[i])) == 0) {
            return std::nullopt;
        }
        out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
    }
    return out;
}

} // namespace

std::vector<std::string> droppedIDs(const std::vector<std::string>& texts, std::string_view ownID) {
    const auto own = canonicalUUID(ownID);
    std::vector<std::string> ids;
    for (const auto& text : texts) {
        auto id = canonicalUUID(text);
        // When ownID is not a valid id, own is empty and differs from every parsed id, so none is
        // left out on its account. Repeated ids stay repeated.
        if (id && id != own) {
            ids.push_back(std::move(*id));
        }
    }
    return ids;
}

} // namespace FocusTaskRowModel
