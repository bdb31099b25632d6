#pragma once

#include "Features/Focus/Models/TaskItem.h"

#include <cstddef>
#include <vector>

// What the last removal took out of the task list, for a one-step undo:
// each task with its position just before the removal, in ascending
// position order.
struct TaskRemoval {
    struct Entry {
        std::size_t index = 0;
        TaskItem item;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    std::vector<Entry> items;

    std::size_t count() const { return items.size(); }
    friend bool operator==(const TaskRemoval&, const TaskRemoval&) = default;
};
