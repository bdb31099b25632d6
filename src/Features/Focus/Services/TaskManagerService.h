#pragma once

#include "Core/Architecture/JSONFileStore.h"
#include "Core/Architecture/SharedInstance.h"
#include "Features/Focus/Models/TaskItem.h"
#include "Features/Focus/Models/TaskRemoval.h"
#include "Features/Focus/Services/TaskManagerServiceProtocol.h"
#include "Platform/Background.h"
#include "Platform/Clock.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The focus module's to-do list. Owns the tasks, publishes them, remembers
// the last removal for a one-step undo (in memory only) and rewrites the
// whole list, pretty-printed, to "tasks.json" after every change, in the same
// call on the main thread: the list is small, so nothing is debounced.
//
// Ids are UUID texts; an operation acts on the first task with its id, and
// an id that matches nothing, a blank title or a completion flag that already
// has the asked value does nothing, silently. Main thread only. The
// composition root builds the one instance; `shared()` returns it.
class TaskManagerService final : public TaskManagerServiceProtocol,
                                 public SharedInstance<TaskManagerService> {
public:
    static constexpr const char* kFileName = "tasks.json";
    static constexpr std::int64_t kMaxEstimatedSessions = 20;

    struct Dependencies {
        platform::Background& background;
        platform::RunLoop& runLoop;
        const platform::Clock& clock;
    };

    // Without `storageURL`, "tasks.json" in the environment's data folder.
    // Reads the file before returning; a damaged one is set aside by the store
    // and the list starts empty.
    TaskManagerService(std::optional<std::filesystem::path> storageURL, Dependencies dependencies);

    TaskManagerService(const TaskManagerService&) = delete;
    TaskManagerService& operator=(const TaskManagerService&) = delete;

    const std::filesystem::path& storageURL() const { return storageURL_; }

    // TaskManagerServiceProtocol
    platform::Published<std::vector<TaskItem>>& tasks() override { return tasks_; }
    const platform::Published<std::vector<TaskItem>>& tasks() const override { return tasks_; }
    int completedCount() const override;
    int totalCount() const override;
    double progressPercentage() const override;
    std::optional<TaskItem> addTask(const std::string& title, TaskPriority priority,
                                    std::optional<double> dueDate) override;
    void updateTaskTitle(const std::string& id, const std::string& newTitle) override;
    // setCompleted with the opposite flag at the current time.
    void toggleTask(const std::string& id) override;
    void setTaskPriority(const std::string& id, TaskPriority priority) override;
    // Remembers the task and its position as the last removal.
    void deleteTask(const std::string& id) override;
    // Remembers all removed tasks as the last removal; with none completed it
    // changes nothing, the earlier removal included.
    void clearCompletedTasks() override;

    // The first task with the id, or none.
    std::optional<TaskItem> task(const std::string& id) const;
    // A completed task keeps its first completion date; reopening clears it.
    void setCompleted(const std::string& id, bool completed, double at);
    void setDueDate(const std::string& id, std::optional<double> dueDate);
    // Clamped to 0...20.
    void setEstimatedSessions(const std::string& id, std::int64_t value);
    // Moves the listed tasks, in their list order, as one block in front of
    // `before` (to the end when it is none or not in the list). Nothing
    // happens when no listed id is in the list or `before` is one of them.
    void move(const std::vector<std::string>& ids, const std::optional<std::string>& before);
    // Puts the last removal back, each task at its old index (or last), in
    // ascending index order, skipping ids already in the list; then forgets it.
    void undoLastRemoval();
    // Forgets the last removal, so no undo is offered.
    void discardUndo();

    platform::Published<std::optional<TaskRemoval>>& lastRemoval() { return lastRemoval_; }
    const platform::Published<std::optional<TaskRemoval>>& lastRemoval() const { return lastRemoval_; }

private:
    void load();
    void save();
    // The index of the first task with the id.
    std::optional<std::size_t> indexOf(const std::string& id) const;
    void replaceTasks(std::vector<TaskItem> tasks);

    std::filesystem::path storageURL_;
    const platform::Clock& clock_;
    JSONFileStore<std::vector<TaskItem>> store_;
    platform::Published<std::vector<TaskItem>> tasks_;
    platform::Published<std::optional<TaskRemoval>> lastRemoval_;
};
