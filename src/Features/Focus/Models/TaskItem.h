#pragma once

#include "Features/Focus/Models/TaskPriority.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// One task of the focus list. Dates are Clock times (seconds since
// 2001-01-01 UTC); the id is a UUID in its upper-case text form. A value:
// two tasks are equal when all eight fields are.
struct TaskItem {
    std::string id;
    std::string title;
    bool isCompleted = false;
    TaskPriority priority = TaskPriority::none;
    double createdAt = 0;
    std::optional<double> dueDate;
    // Planned focus blocks; never negative.
    std::int64_t estimatedSessions = 0;
    // Set while the task is completed (the service keeps the two in step;
    // a stored file is read as it stands).
    std::optional<double> completedAt;

    TaskItem() = default;
    // A negative estimate is stored as 0; there is no upper bound here.
    TaskItem(std::string id, std::string title, bool isCompleted, TaskPriority priority, double createdAt,
             std::optional<double> dueDate, std::int64_t estimatedSessions,
             std::optional<double> completedAt = std::nullopt)
        : id(std::move(id)), title(std::move(title)), isCompleted(isCompleted), priority(priority),
          createdAt(createdAt), dueDate(dueDate),
          estimatedSessions(std::max<std::int64_t>(estimatedSessions, 0)), completedAt(completedAt) {}

    friend bool operator==(const TaskItem&, const TaskItem&) = default;
};

// The coding of "tasks.json". Writing leaves out absent dates. Reading
// requires "id" (a UUID), "title" and "isCompleted"; a missing or unknown
// "priority" is `none`, a missing or negative "estimatedSessions" is 0, and a
// missing "createdAt" reads as not a number, which the task list replaces with
// the time of reading. Any value of the wrong JSON type throws, which makes
// the whole file unreadable.
void to_json(nlohmann::json& j, const TaskItem& item);
void to_json(nlohmann::ordered_json& j, const TaskItem& item);
void from_json(const nlohmann::json& j, TaskItem& item);
