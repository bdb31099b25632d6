/*
 * One table pairs each priority with its stored text, and listing, writing and reading all go
 * through it, so the two directions cannot drift apart. Titles take a separate path: a switch
 * gives the localization key, which is then looked up for the display text.
 */
#include "Features/Focus/Models/TaskPriority.h"

#include "Core/Localization/Loc.h"
#include "Platform/RawValues.h"

namespace TaskPriorities {

namespace {

constexpr auto kRaw = platform::rawValues<TaskPriority>({
    {TaskPriority::none, "none"},
    {TaskPriority::low, "low"},
    {TaskPriority::medium, "medium"},
    {TaskPriority::high, "high"},
});

} // namespace

std::array<TaskPriority, 4> allCases() {
    return kRaw.allCases();
}

std::string_view rawValue(TaskPriority priority) {
    return kRaw.rawValue(priority);
}

std::optional<TaskPriority> fromRaw(std::string_view raw) {
    return kRaw.fromRaw(raw);
}

std::string titleKey(TaskPriority priority) {
    switch (priority) {
    case TaskPriority::none:
        return std::string(locKey("tasks.priority.none"));
    case TaskPriority::low:
        return std::string(locKey("tasks.priority.low"));
    case TaskPriority::medium:
        return std::string(locKey("tasks.priority.medium"));
    case TaskPriority::high:
        return std::string(locKey("tasks.priority.high"));
    }
    // Reached only by a value outside the four cases, such as one cast from a number; it is titled
    // like `none`.
    return std::string(locKey("tasks.priority.none"));
}

std::string localizedTitle(TaskPriority priority) {
    return loc(titleKey(priority));
}

} // namespace TaskPriorities
