/*
 * Holds the task list in memory and mirrors it to disk. An edit copies the published vector,
 * changes the copy and passes it to replaceTasks, which publishes it and then writes the whole
 * list; an edit that finds nothing to act on returns earlier and does neither. Tasks are found
 * anew by id in each call, since positions shift with every insert, move or removal. The two
 * removing operations also store what they took out, with its old positions, and undo rebuilds the
 * list from that.
 */
#include "Features/Focus/Services/TaskManagerService.h"

#include "Core/Architecture/JSONFileStoreCoding.h"
#include "Core/Architecture/TavrinEnvironment.h"
#include "Core/Architecture/TavrinLog.h"
#include "Features/Focus/Models/TrimmedText.h"
#include "Platform/Identifiers.h"

#include <algorithm>
#include <cmath>

namespace {

std::filesystem::path defaultStorageURL() {
    return TavrinEnvironment::shared().dataDirectory() / TaskManagerService::kFileName;
}

} // namespace

// Members are built in the order the class declares them: storageURL_ has to stay ahead of store_,
// which reads it, and tasks_ must exist before load() publishes into it. The clock is kept by
// reference, so it must outlive the service.
TaskManagerService::TaskManagerService(std::optional<std::filesystem::path> storageURL,
                                       Dependencies dependencies)
    : storageURL_(storageURL ? std::move(*storageURL) : defaultStorageURL()), clock_(dependencies.clock),
      store_(storageURL_, JSONOutputFormatting{.prettyPrinted = true}, dependencies.background,
             dependencies.runLoop, dependencies.clock) {
    load();
}

// Publishes directly instead of through replaceTasks, so reading the file does not write it back;
// values repaired here reach the disk with the next change.
void TaskManagerService::load() {
    auto stored = store_.loadSync();
    if (!stored) {
        return;
    }
    // A task stored without its creation date was created, as far as anyone
    // can tell, when it was read; the next save keeps that date.
    const double now = clock_.now();
    // A title longer than any field takes is kept to its bound.
    for (auto& item : *stored) {
        if (!std::isfinite(item.createdAt)) {
            item.createdAt = now;
        }
        // A title within the limit by size() stays exactly as stored, and so does a longer one
        // that boundedTitle would reduce to nothing, so loading never blanks a title.
        if (auto bounded = boundedTitle(item.title);
            item.title.size() > kMaxTitleCharacters && !bounded.empty()) {
            item.title = std::move(bounded);
        }
    }
    // Counted before the move below, which leaves the stored vector without dependable contents.
    const auto count = static_cast<long>(stored->size());
    tasks_.set(std::move(*stored));
    TavrinLog::tasks().debug("%ld tareas cargadas desde disco", count);
}

void TaskManagerService::save() {
    // A failed write is logged by the store; the list stays as published and
    // the next change rewrites it whole.
    (void)store_.saveSync(tasks_.get());
}

// save() reads tasks_, so the new list has to be set first.
void TaskManagerService::replaceTasks(std::vector<TaskItem> tasks) {
    tasks_.set(std::move(tasks));
    save();
}

// The index holds only until the list is next replaced; callers apply it to a copy taken in the
// same call.
std::optional<std::size_t> TaskManagerService::indexOf(const std::string& id) const {
    const auto& list = tasks_.get();
    const auto it = std::find_if(list.begin(), list.end(), [&](const TaskItem& t) { return t.id == id; });
    if (it == list.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - list.begin());
}

int TaskManagerService::completedCount() const {
    const auto& list = tasks_.get();
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const TaskItem& t) { return t.isCompleted; }));
}

int TaskManagerService::totalCount() const {
    return static_cast<int>(tasks_.get().size());
}

// The casts keep the division from truncating: 1 of 4 gives 25, where whole numbers would give 0.
// The early return avoids 0 / 0, which is not a number.
double TaskManagerService::progressPercentage() const {
    const int total = totalCount();
    if (total == 0) {
        return 0;
    }
    return static_cast<double>(completedCount()) / static_cast<double>(total) * 100.0;
}

std::optional<TaskItem> TaskManagerService::task(const std::string& id) const {
    if (auto index = indexOf(id)) {
        return tasks_.get()[*index];
    }
    return std::nullopt;
}

std::optional<TaskItem> TaskManagerService::addTask(const std::string& title, TaskPriority priority,
                                                    std::optional<double> dueDate) {
    auto trimmed = boundedTitle(title);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    TaskItem item(platform::makeUUIDString(), trimmed, false, priority, clock_.now(), dueDate, 0,
                  std::nullopt);
    auto list = tasks_.get();
    list.insert(list.begin(), item);
    replaceTasks(std::move(list));
    TavrinLog::tasks().info("Tarea agregada: %{private}s (prioridad: %{public}s)", trimmed,
                            TaskPriorities::localizedTitle(priority));
    return item;
}

void TaskManagerService::updateTaskTitle(const std::string& id, const std::string& newTitle) {
    auto trimmed = boundedTitle(newTitle);
    if (trimmed.empty()) {
        return;
    }
    const auto index = indexOf(id);
    if (!index) {
        return;
    }
    auto list = tasks_.get();
    list[*index].title = trimmed;
    replaceTasks(std::move(list));
    TavrinLog::tasks().info("Tarea actualizada: %{private}s", trimmed);
}

void TaskManagerService::setCompleted(const std::string& id, bool completed, double at) {
    const auto index = indexOf(id);
    if (!index || tasks_.get()[*index].isCompleted == completed) {
        return;
    }
    auto list = tasks_.get();
    auto& item = list[*index];
    item.isCompleted = completed;
    // Flag and date change together: a completed task gets `at`, a reopened one has no date.
    item.completedAt = completed ? std::optional<double>(at) : std::nullopt;
    replaceTasks(std::move(list));
}

void TaskManagerService::toggleTask(const std::string& id) {
    if (auto item = task(id)) {
        setCompleted(id, !item->isCompleted, clock_.now());
    }
}

void TaskManagerService::setTaskPriority(const std::string& id, TaskPriority priority) {
    const auto index = indexOf(id);
    if (!index) {
        return;
    }
    auto list = tasks_.get();
    list[*index].priority = priority;
    replaceTasks(std::move(list));
}

void TaskManagerService::setDueDate(const std::string& id, std::optional<double> dueDate) {
    const auto index = indexOf(id);
    if (!index) {
        return;
    }
    auto list = tasks_.get();
    list[*index].dueDate = dueDate;
    replaceTasks(std::move(list));
}

void TaskManagerService::setEstimatedSessions(const std::string& id, std::int64_t value) {
    const auto index = indexOf(id);
    if (!index) {
        return;
    }
    auto list = tasks_.get();
    // For example, -3 is stored as 0 and 50 as 20.
    list[*index].estimatedSessions = std::clamp<std::int64_t>(value, 0, kMaxEstimatedSessions);
    replaceTasks(std::move(list));
}

void TaskManagerService::deleteTask(const std::string& id) {
    const auto index = indexOf(id);
    if (!index) {
        return;
    }
    auto list = tasks_.get();
    // Copied out before the erase, after which the index would name the following task. Replaces
    // any earlier removal.
    lastRemoval_.set(TaskRemoval{{TaskRemoval::Entry{*index, list[*index]}}});
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index));
    replaceTasks(std::move(list));
}

// Records positions in the full list, not the shrinking one: with B and D completed in A B C D,
// the entries hold 1 and 3.
void TaskManagerService::clearCompletedTasks() {
    TaskRemoval removal;
    std::vector<TaskItem> kept;
    const auto& list = tasks_.get();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].isCompleted) {
            removal.items.push_back({i, list[i]});
        } else {
            kept.push_back(list[i]);
        }
    }
    if (removal.items.empty()) {
        return;
    }
    // Taken before `removal` is moved away; the log line still needs it.
    const auto removed = static_cast<long>(removal.count());
    lastRemoval_.set(std::move(removal));
    replaceTasks(std::move(kept));
    TavrinLog::tasks().info("%ld tareas completadas eliminadas", removed);
}

// The order of `ids` does not matter: moving {D, B} before C in A B C D splits it into B D and A
// C, giving A B D C.
void TaskManagerService::move(const std::vector<std::string>& ids, const std::optional<std::string>& before) {
    const auto listed = [&](const TaskItem& t) {
        return std::find(ids.begin(), ids.end(), t.id) != ids.end();
    };
    std::vector<TaskItem> block;
    std::vector<TaskItem> rest;
    for (const auto& item : tasks_.get()) {
        (listed(item) ? block : rest).push_back(item);
    }
    if (block.empty()) {
        return;
    }
    // Such a `before` would be missing from `rest`, and the search below would send the block to
    // the end instead of leaving the list alone.
    if (before && std::find(ids.begin(), ids.end(), *before) != ids.end()) {
        return;
    }
    auto at = rest.end();
    if (before) {
        at = std::find_if(rest.begin(), rest.end(), [&](const TaskItem& t) { return t.id == *before; });
    }
    rest.insert(at, block.begin(), block.end());
    replaceTasks(std::move(rest));
}

void TaskManagerService::undoLastRemoval() {
    if (!lastRemoval_.get()) {
        return;
    }
    auto entries = lastRemoval_.get()->items;
    // Lower positions go back first so that later ones are right again. With A and B removed from
    // A B C, inserting at 0 and then 1 restores A B C; the reverse order would give A C B.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const TaskRemoval::Entry& a, const TaskRemoval::Entry& b) { return a.index < b.index; });
    auto list = tasks_.get();
    for (auto& entry : entries) {
        // Checked against the growing list, so an id occurring twice in the removal is also
        // restored only once.
        const bool present =
            std::any_of(list.begin(), list.end(), [&](const TaskItem& t) { return t.id == entry.item.id; });
        if (present) {
            continue;
        }
        // The list may have shrunk since: old index 3 in a list of one becomes 1, its end.
        // Unbounded, the iterator would point past the end.
        const auto at = std::min(entry.index, list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry.item));
    }
    lastRemoval_.set(std::nullopt);
    replaceTasks(std::move(list));
}

void TaskManagerService::discardUndo() {
    lastRemoval_.set(std::nullopt);
}
