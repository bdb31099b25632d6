/*
 * Drives a task list through adding, editing, completing, deleting, undoing and moving, and checks
 * the list in memory, the JSON file on disk and the log. A service takes its list from the file,
 * so a second service on the same path shows what the first one stored. Undo rests on a single
 * slot that holds the last removal. Times come from the fixture's clock or are passed in as plain
 * numbers, so dates can be compared exactly. Writes are detected by deleting the file before a
 * change and looking for it afterwards.
 */
#include "Features/Focus/Services/TaskManagerService.h"

#include "Features/Focus/FocusStoreTest.h"
#include "Platform/Identifiers.h"
#include "Platform/Testing/LogCapture.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using platform::testing::LogCapture;
using tavrin::testing::readAll;
using tavrin::testing::writeText;

namespace {

// Upper case is the form in which ids come back: the reading test writes this id in lower case and
// expects this spelling. The move test uses it as a well-formed id that is not in the list.
constexpr const char* kA = "AAAAAAAA-0000-4000-8000-000000000001";

// googletest builds a new fixture object for each test. Tests that loop over several cases share
// one directory between them and have to empty it themselves.
class TaskManagerServiceTest : public tavrin::testing::FocusStoreTest {
protected:
    tavrin::testing::TestEnvironment env;
    // `dir` comes from the base class, so it is already constructed when this initialiser runs.
    fs::path file = dir / "tasks.json";

    // Calling this again gives a second service that shares only the file and the fixture's
    // dependencies with the first, which is how the tests read back what was saved.
    std::unique_ptr<TaskManagerService> makeService() {
        return std::make_unique<TaskManagerService>(
            file, TaskManagerService::Dependencies{background, loop, clock});
    }

    // The titles in list order.
    static std::vector<std::string> titles(const TaskManagerService& s) {
        std::vector<std::string> out;
        for (const auto& t : s.tasks().get()) {
            out.push_back(t.title);
        }
        return out;
    }

    // Adds the titles so that the list reads in the given order.
    static std::vector<std::string> fill(TaskManagerService& s, const std::vector<std::string>& order) {
        // A new task goes on top of the list, so the last title has to be added first: for {"A",
        // "B"} the list is B, then A, B.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            s.addTask(*it, TaskPriority::none, std::nullopt);
        }
        // The ids are in list order, so ids[i] belongs to order[i] provided the list was empty
        // before the call. Older tasks would follow at the end.
        std::vector<std::string> ids;
        for (const auto& t : s.tasks().get()) {
            ids.push_back(t.id);
        }
        return ids;
    }

    // Whether `change` wrote the file: it is removed first.
    bool saves(const std::function<void()>& change) {
        // Removing a missing file is not an error, so this also works before the first save. After
        // a false result the file stays gone while the service still holds its list, so a new
        // service built at that point would not find the tasks.
        fs::remove(file);
        change();
        // Looked up straight after the change, so the write must be finished by the time the call
        // returns.
        return fs::exists(file);
    }
};

TEST_F(TaskManagerServiceTest, AddTrimsTheTitleAndPutsTheTaskOnTopOfTheFile) {
    auto service = makeService();
    LogCapture logs;
    service->addTask("first", TaskPriority::none, std::nullopt);
    auto added = service->addTask("   Write the report  \n", TaskPriority::high, 819600000.0);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->title, "Write the report");
    EXPECT_EQ(added->estimatedSessions, 0);
    EXPECT_FALSE(added->completedAt);
    EXPECT_EQ(added->createdAt, clock.now());
    // Canonicalising leaves the id as it is, so new ids are already in the form that reading a
    // file produces.
    EXPECT_EQ(platform::canonicalUUIDString(added->id), added->id);
    EXPECT_EQ(titles(*service), (std::vector<std::string>{"Write the report", "first"}));
    // Both additions are counted, since the capture starts before the first. The log carries a
    // placeholder where the title would be.
    EXPECT_EQ(logs.countContaining("Tarea agregada: <private> (prioridad: "), 2u);

    // Pretty-printed, list order, and read back as it was.
    const auto text = readAll(file);
    EXPECT_NE(text.find("\n  "), std::string::npos);
    EXPECT_EQ(makeService()->tasks().get(), service->tasks().get());
    const auto stored = nlohmann::json::parse(text);
    EXPECT_EQ(stored[0]["priority"], "high");
    EXPECT_EQ(stored[0]["dueDate"], 819600000.0);
    // A date that is not set is left out of the object, not written as null.
    EXPECT_FALSE(stored[1].contains("dueDate"));
    EXPECT_FALSE(stored[1].contains("completedAt"));
    using Keys = std::vector<std::string>;
    // The key order has to be taken from the raw text, because nlohmann::json sorts object keys
    // when it parses.
    EXPECT_EQ(tavrin::testing::keyOrders(text),
              (std::vector<Keys>{
                  Keys{"id", "title", "isCompleted", "priority", "createdAt", "dueDate", "estimatedSessions"},
                  Keys{"id", "title", "isCompleted", "priority", "createdAt", "estimatedSessions"}}));
}

TEST_F(TaskManagerServiceTest, ABlankTitleIsRefusedWithoutAWrite) {
    auto service = makeService();
    // U+3000 is the ideographic space, so trimming has to know more than the ASCII blanks.
    EXPECT_FALSE(service->addTask(" \t\n\u3000", TaskPriority::low, std::nullopt));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(service->tasks().get().empty());

    const auto ids = fill(*service, {"keep"});
    // A blank new title leaves the old one in place and does not touch the file.
    EXPECT_FALSE(saves([&] { service->updateTaskTitle(ids[0], "   "); }));
    EXPECT_EQ(titles(*service), std::vector<std::string>{"keep"});
    // The same title still saves and logs.
    LogCapture logs;
    EXPECT_TRUE(saves([&] { service->updateTaskTitle(ids[0], " keep "); }));
    EXPECT_EQ(logs.count("Tarea actualizada: <private>"), 1u);
    // An id that is not in the list makes the edit a no-op, without a write.
    EXPECT_FALSE(saves([&] { service->updateTaskTitle("no such id", "x"); }));
}

TEST_F(TaskManagerServiceTest, CompletionKeepsItsFirstDateAndReopeningClearsIt) {
    auto service = makeService();
    const auto ids = fill(*service, {"a", "b"});
    service->setCompleted(ids[1], true, 100.0);
    // Completing a completed task changes nothing: the date stays 100.0 instead of becoming 200.0,
    // and no write follows.
    EXPECT_FALSE(saves([&] { service->setCompleted(ids[1], true, 200.0); }));
    EXPECT_EQ(service->task(ids[1])->completedAt, 100.0);
    // Completing a task does not move it in the list.
    EXPECT_EQ(titles(*service), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(service->completedCount(), 1);
    EXPECT_DOUBLE_EQ(service->progressPercentage(), 50.0);

    // Toggling takes the completion date from the clock, whereas setCompleted is handed one.
    service->toggleTask(ids[0]);
    EXPECT_EQ(service->task(ids[0])->completedAt, clock.now());
    service->toggleTask(ids[0]);
    EXPECT_FALSE(service->task(ids[0])->isCompleted);
    EXPECT_FALSE(service->task(ids[0])->completedAt);
    EXPECT_FALSE(service->task("gone"));
}

TEST_F(TaskManagerServiceTest, ProgressIsZeroForAnEmptyListAndNotRounded) {
    auto service = makeService();
    // With no tasks the share would be 0 / 0, which is NaN in floating point and would fail this
    // comparison, so the empty list needs its own answer.
    EXPECT_EQ(service->progressPercentage(), 0.0);
    const auto ids = fill(*service, {"a", "b", "c"});
    service->toggleTask(ids[2]);
    EXPECT_DOUBLE_EQ(service->progressPercentage(), 100.0 / 3.0);
    EXPECT_EQ(service->totalCount(), 3);
}

TEST_F(TaskManagerServiceTest, FieldEditsSaveEvenWhenUnchanged) {
    auto service = makeService();
    const auto id = fill(*service, {"a"})[0];
    struct Case {
        std::int64_t asked;
        std::int64_t stored;
    };
    // Estimates are clamped to 0 through 20: -3 is stored as 0 and 25 as 20. The second 7 changes
    // nothing and must still write the file.
    for (const auto& c : {Case{-3, 0}, Case{25, 20}, Case{7, 7}, Case{7, 7}}) {
        EXPECT_TRUE(saves([&] { service->setEstimatedSessions(id, c.asked); })) << c.asked;
        EXPECT_EQ(service->task(id)->estimatedSessions, c.stored) << c.asked;
    }
    // `fill` already gave the task this priority, so this too is a save without a change.
    EXPECT_TRUE(saves([&] { service->setTaskPriority(id, TaskPriority::none); }));
    EXPECT_TRUE(saves([&] { service->setDueDate(id, 5.0); }));
    EXPECT_TRUE(saves([&] { service->setDueDate(id, std::nullopt); }));
    EXPECT_FALSE(service->task(id)->dueDate);
    EXPECT_FALSE(saves([&] { service->setTaskPriority("nobody", TaskPriority::high); }));
}

// Reading is lenient about some values and keeps others as they are. An unknown priority word
// becomes none, a missing creation date becomes the current time, and unknown keys are ignored.
// The upper limit of 20 applies to edits and not here, so 50 stays, while -2 is raised to 0.
// Titles keep their outer spaces, and completion flag and date are not made to agree.
TEST_F(TaskManagerServiceTest, ReadingFillsInWhatOlderFilesLeftOut) {
    writeText(file, R"([
      {"id": "aaaaaaaa-0000-4000-8000-000000000001", "title": "  spaced ", "isCompleted": true,
       "priority": "urgent", "estimatedSessions": 50, "extra": [1, 2]},
      {"id": "AAAAAAAA-0000-4000-8000-000000000002", "title": "b", "isCompleted": false,
       "priority": null, "createdAt": 10.5, "estimatedSessions": -2, "completedAt": 3}
    ])");
    LogCapture logs;
    auto service = makeService();
    const auto& list = service->tasks().get();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, kA);
    EXPECT_EQ(list[0].title, "  spaced ");
    EXPECT_EQ(list[0].priority, TaskPriority::none);
    EXPECT_EQ(list[0].estimatedSessions, 50);
    EXPECT_EQ(list[0].createdAt, clock.now());
    EXPECT_TRUE(list[0].isCompleted);
    EXPECT_FALSE(list[0].completedAt);
    EXPECT_EQ(list[1].estimatedSessions, 0);
    EXPECT_EQ(list[1].createdAt, 10.5);
    EXPECT_EQ(list[1].completedAt, 3.0);
    EXPECT_EQ(logs.count("2 tareas cargadas desde disco", "Tasks"), 1u);

    // The time of reading becomes the stored creation date.
    service->setTaskPriority(kA, TaskPriority::low);
    // Without this step a date filled in anew would equal the stored one, and the check below
    // could not tell them apart.
    clock.advance(3600);
    EXPECT_EQ(makeService()->task(kA)->createdAt, clock.now() - 3600);
}

// Titles are one-line texts of at most 1,000 characters, however they come:
// added, renamed or read from a file written elsewhere.
TEST_F(TaskManagerServiceTest, TitlesAreKeptToAThousandCharacters) {
    // Two-byte characters, so that a cut by bytes would show.
    std::string accented;
    for (int i = 0; i < 1500; ++i) {
        accented += "\u00E9";
    }
    // substr counts bytes: 2000 bytes are the first 1000 of the 1500 two-byte characters.
    const std::string thousand = accented.substr(0, 2000);
    auto service = makeService();
    const auto added = service->addTask(accented, TaskPriority::none, std::nullopt);
    ASSERT_TRUE(added);
    // Compared inside EXPECT_TRUE so that a failure prints a byte count and not the long strings
    // themselves.
    EXPECT_TRUE(added->title == thousand) << added->title.size() << " bytes";
    EXPECT_TRUE(service->task(added->id)->title == thousand);

    // A cut that lands after a space does not keep it.
    service->updateTaskTitle(added->id, std::string(999, 'a') + " " + std::string(5000, 'b'));
    // The first 1000 characters are 999 letters and the space. Trimming has to follow the cut,
    // which leaves 999.
    EXPECT_TRUE(service->task(added->id)->title == std::string(999, 'a'))
        << service->task(added->id)->title.size() << " bytes";
    service->updateTaskTitle(added->id, "  short  ");
    EXPECT_EQ(service->task(added->id)->title, "short");

    // The limit also holds for a title that reaches the service through the file and not through a
    // call.
    writeText(file, "[{\"id\": \"" + std::string(kA) + "\", \"title\": \"" + std::string(1'000'000, 'x') +
                        "\", \"isCompleted\": false}]");
    const auto read = makeService()->task(kA);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->title == std::string(1000, 'x')) << read->title.size() << " bytes";
}

// One unusable field condemns the whole file, not just its entry. A priority of the wrong type
// counts as damage, although an unknown priority word is accepted on reading.
TEST_F(TaskManagerServiceTest, ADamagedFileIsSetAsideAndTheNextChangeStartsAfresh) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"priority as a number", R"([{"id":"AAAAAAAA-0000-4000-8000-000000000001","title":"a",
                                      "isCompleted":false,"priority":2}])"},
        {"no title", R"([{"id":"AAAAAAAA-0000-4000-8000-000000000001","isCompleted":false}])"},
        {"id not a UUID", R"([{"id":"task-1","title":"a","isCompleted":false}])"},
        {"due date as text", R"([{"id":"AAAAAAAA-0000-4000-8000-000000000001","title":"a",
                                  "isCompleted":false,"dueDate":"tomorrow"}])"},
        {"fractional estimate", R"([{"id":"AAAAAAAA-0000-4000-8000-000000000001","title":"a",
                                     "isCompleted":false,"estimatedSessions":1.5}])"},
        {"not JSON", "[{"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves its set-aside copy and a new tasks.json behind, which would
        // upset the count of one file below.
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            fs::remove(entry.path());
        }
        writeText(file, c.text);
        // The capture has to be in place before the service is built, or the decoding error could
        // be missed.
        LogCapture logs;
        auto service = makeService();
        EXPECT_TRUE(service->tasks().get().empty());
        EXPECT_EQ(logs.countContaining("JSONFileStore: Error decodificando"), 1u);
        EXPECT_FALSE(fs::exists(file));
        // The file moves to another name in the same directory with its content unchanged. ASSERT
        // is used because the next line indexes the first name.
        ASSERT_EQ(tavrin::testing::namesIn(dir.path()).size(), 1u);
        EXPECT_EQ(readAll(dir.path() / tavrin::testing::namesIn(dir.path())[0]), c.text);

        service->addTask("new", TaskPriority::none, std::nullopt);
        EXPECT_EQ(titles(*makeService()), std::vector<std::string>{"new"});
    }
}

TEST_F(TaskManagerServiceTest, UndoPutsBackOnlyTheLastDeletion) {
    auto service = makeService();
    const auto ids = fill(*service, {"A", "B", "C"});
    service->deleteTask(ids[0]);
    service->deleteTask(ids[2]);
    ASSERT_TRUE(service->lastRemoval().get());
    EXPECT_EQ(service->lastRemoval().get()->count(), 1u);
    // C was third at the start, but A had already gone when it was deleted, so its recorded
    // position is 1. Undo puts it back behind B, and A stays deleted.
    EXPECT_EQ(service->lastRemoval().get()->items[0].index, 1u);
    EXPECT_TRUE(saves([&] { service->undoLastRemoval(); }));
    EXPECT_EQ(titles(*service), (std::vector<std::string>{"B", "C"}));
    EXPECT_FALSE(service->lastRemoval().get());
    // Undo empties the slot, so a second call has nothing to restore and does not write.
    EXPECT_FALSE(saves([&] { service->undoLastRemoval(); }));
}

TEST_F(TaskManagerServiceTest, UndoCountsPositionsInTheCurrentList) {
    auto service = makeService();
    const auto ids = fill(*service, {"A", "B", "C", "D"});
    service->deleteTask(ids[2]);
    service->addTask("N", TaskPriority::none, std::nullopt);
    service->undoLastRemoval();
    // C was removed from position 2. After N arrives the list is N, A, B, D, and position 2 now
    // lies between A and B, so C no longer returns next to D.
    EXPECT_EQ(titles(*service), (std::vector<std::string>{"N", "A", "C", "B", "D"}));

    // Once discarded there is nothing to undo, and nothing is written.
    service->deleteTask(ids[0]);
    service->discardUndo();
    EXPECT_FALSE(service->lastRemoval().get());
    EXPECT_FALSE(saves([&] { service->undoLastRemoval(); }));
}

TEST_F(TaskManagerServiceTest, ClearingCompletedTasksCanBeUndoneAsOne) {
    auto service = makeService();
    const auto ids = fill(*service, {"A", "B", "C", "D"});
    service->deleteTask(ids[1]);
    const auto earlier = service->lastRemoval().get();
    // Nothing completed: no save, no log, the earlier removal stays.
    LogCapture logs;
    EXPECT_FALSE(saves([&] { service->clearCompletedTasks(); }));
    // Had the empty clear replaced the slot, the undo below could not bring B back.
    EXPECT_EQ(service->lastRemoval().get(), earlier);
    service->undoLastRemoval();

    service->setCompleted(ids[0], true, 1.0);
    service->setCompleted(ids[2], true, 2.0);
    service->clearCompletedTasks();
    EXPECT_EQ(titles(*service), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(logs.count("2 tareas completadas eliminadas", "Tasks"), 1u);
    ASSERT_EQ(service->lastRemoval().get()->count(), 2u);
    service->undoLastRemoval();
    // The order of reinsertion matters. With positions 0 and 2, A goes first to give A, B, D, and
    // then C at 2 gives A, B, C, D; the other way round would end in A, B, D, C.
    EXPECT_EQ(titles(*service), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(service->task(ids[2])->completedAt, 2.0);
    EXPECT_EQ(titles(*makeService()), (std::vector<std::string>{"A", "B", "C", "D"}));
}

// The moved tasks form a block in list order, not in the order asked for: D and B in front of C
// give A, B, D, C, E. Repeated and unknown ids are dropped. Without a target, or with an unknown
// one, the block goes to the end. Nothing is saved when no known task is moved or when the target
// is itself the moved task, but a move that happens to leave the order as it was is saved.
TEST_F(TaskManagerServiceTest, MovingABlockInFrontOfATarget) {
    struct Case {
        std::vector<char> moved;
        std::optional<char> before; // 'X' is an id not in the list
        std::string result;
        bool saved;
    };
    const Case cases[] = {
        {{'D', 'B'}, 'C', "ABDCE", true}, {{'A'}, std::nullopt, "BCDEA", true},
        {{'B'}, 'X', "ACDEB", true},      {{'C'}, 'C', "ABCDE", false},
        {{'B'}, 'C', "ABCDE", true},      {{}, 'A', "ABCDE", false},
        {{'X'}, 'A', "ABCDE", false},     {{'E', 'E', 'X', 'A'}, 'C', "BAECD", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // A file left by the previous case would be loaded by the new service, and its tasks would
        // end up behind the five added here.
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            fs::remove(entry.path());
        }
        auto service = makeService();
        const auto ids = fill(*service, {"A", "B", "C", "D", "E"});
        // The letter gives the index, so 'D' is ids[3].
        const auto idOf = [&](char name) { return name == 'X' ? std::string(kA) : ids[name - 'A']; };
        std::vector<std::string> moved;
        for (char name : c.moved) {
            moved.push_back(idOf(name));
        }
        std::optional<std::string> before;
        if (c.before) {
            before = idOf(*c.before);
        }
        EXPECT_EQ(saves([&] { service->move(moved, before); }), c.saved);
        std::string order;
        for (const auto& title : titles(*service)) {
            order += title;
        }
        EXPECT_EQ(order, c.result);
    }
}

TEST_F(TaskManagerServiceTest, EveryChangeIsPublished) {
    auto service = makeService();
    // Both variables are captured by reference and declared before the subscriptions, so they are
    // destroyed after them.
    std::vector<std::size_t> sizes;
    int removals = 0;
    auto tasks =
        service->tasks().subscribe([&](const std::vector<TaskItem>& list) { sizes.push_back(list.size()); });
    auto undo = service->lastRemoval().subscribeChanges([&](const auto&) { ++removals; });
    const auto ids = fill(*service, {"A", "B"});
    service->deleteTask(ids[0]);
    service->undoLastRemoval();
    // The leading 0 is the current list, delivered on subscribing. Two additions, the deletion and
    // the undo follow. subscribeChanges skips the initial value, so `removals` counts just the
    // slot being filled and emptied.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 1, 2, 1, 2}));
    EXPECT_EQ(removals, 2);
}

} // namespace
