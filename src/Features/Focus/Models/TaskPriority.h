#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How much a task matters. Stored in "tasks.json" by its raw value, the case
// name, so the names never change. No ordering of its own: the views decide
// what comes first.
enum class TaskPriority : std::uint8_t { none, low, medium, high };

namespace TaskPriorities {

// The four cases in case order.
std::array<TaskPriority, 4> allCases();
std::string_view rawValue(TaskPriority priority);
// Exact, case-sensitive match of a raw value.
std::optional<TaskPriority> fromRaw(std::string_view raw);
// "tasks.priority.<raw value>".
std::string titleKey(TaskPriority priority);
// The priority's name in the chosen language; `title` is the same text.
std::string localizedTitle(TaskPriority priority);
inline std::string title(TaskPriority priority) {
    return localizedTitle(priority);
}

} // namespace TaskPriorities
