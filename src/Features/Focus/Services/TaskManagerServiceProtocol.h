#pragma once

#include "Features/Focus/Models/TaskItem.h"
#include "Features/Focus/Models/TaskPriority.h"
#include "Platform/Published.h"

#include <optional>
#include <string>
#include <vector>

// The focus task list as its readers and the simple editors see it. Main
// thread only; every change is published synchronously.
class TaskManagerServiceProtocol {
public:
    virtual ~TaskManagerServiceProtocol() = default;

    // The list in the user's order, index 0 at the top.
    virtual platform::Published<std::vector<TaskItem>>& tasks() = 0;
    virtual const platform::Published<std::vector<TaskItem>>& tasks() const = 0;
    virtual int completedCount() const = 0;
    virtual int totalCount() const = 0;
    // 0 for an empty list, else completed / total × 100, not rounded.
    virtual double progressPercentage() const = 0;
    // The new task (at the top), or none when the title is blank.
    virtual std::optional<TaskItem> addTask(const std::string& title, TaskPriority priority,
                                            std::optional<double> dueDate) = 0;
    virtual void updateTaskTitle(const std::string& id, const std::string& newTitle) = 0;
    virtual void toggleTask(const std::string& id) = 0;
    virtual void setTaskPriority(const std::string& id, TaskPriority priority) = 0;
    virtual void deleteTask(const std::string& id) = 0;
    virtual void clearCompletedTasks() = 0;
};
