/*
 * Exercises a store that keeps one JSON value in one file: what it loads, what it refuses, what it
 * leaves on disk and which write wins. The fixture gives each test a temporary folder, a fixed
 * clock and a fake background queue, so queued work waits until the test calls runAll, and
 * completions wait for runPending on the loop. Synchronous calls need neither step. Most checks
 * compare the folder's listing as well as the loaded value, which exposes stray temporaries and
 * lost data. One test swaps in a real thread pool, and another drives the untyped storage beneath
 * the store.
 */
#include "Core/Architecture/JSONFileStore.h"
#include "Core/Architecture/JSONFileStoreCoding.h"

#include "Platform/Files.h"
#include "Platform/Linux/ThreadPoolBackground.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"

#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::testing::FakeBackground;
using platform::testing::FakeClock;
using platform::testing::LogCapture;
using platform::testing::ManualRunLoop;

namespace {

struct Note {
    std::string title;
    double weight = 0;
    friend bool operator==(const Note&, const Note&) = default;
};

// Templated on the JSON type so the same coder can fill a document that keeps insertion order,
// which plain nlohmann::json does not. Weight is deliberately put before title, the reverse of
// alphabetical order; the key order test at the end depends on it.
template <class Json> void to_json(Json& j, const Note& n) {
    j = Json{{"weight", n.weight}, {"title", n.title}};
}
void from_json(const nlohmann::json& j, Note& n) {
    // A missing key or a value of the wrong type throws here, so a record like {"title":3} fails
    // to decode instead of giving a half-filled note.
    j.at("title").get_to(n.title);
    j.at("weight").get_to(n.weight);
}

using Notes = std::vector<Note>;

// A file that cannot be opened reads as an empty string, so this cannot tell a missing file from
// an empty one.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces any earlier content. The stream closes on return, so the text is in the file before the
// next step of a test looks at it.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p);
    out << text;
}

using tavrin::testing::namesIn;

class JSONFileStoreTest : public ::testing::Test {
protected:
    // 2026-12-21T04:28:00Z
    FakeClock clock{819520080.0};
    // Holds a pointer to the clock, so it has to be declared after it.
    ManualRunLoop loop{&clock};
    FakeBackground background;
    tavrin::testing::TempDir dir;
    fs::path file = dir / "tasks.json";

    // An empty path means the fixture's own file. Two calls give two separate stores on the same
    // file, so a value saved by one and loaded by the other must have come from disk.
    JSONFileStore<Notes> makeStore(fs::path path = {}) {
        return JSONFileStore<Notes>(path.empty() ? file : path, {}, background, loop, clock);
    }
};

// A store kept in a user's dotfiles through a link stays a link.
TEST_F(JSONFileStoreTest, ALinkedFileIsWrittenThroughAndStaysALink) {
    fs::create_directory(dir / "dotfiles");
    // The target is relative to the link's own folder and does not exist yet, so the save has to
    // create it through a dangling link.
    fs::create_symlink("dotfiles/tasks.json", file);
    ASSERT_TRUE(makeStore().saveSync({{"bien", 1}}));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(makeStore().loadSync(), (Notes{{"bien", 1}}));
    // A single name here also shows that no temporary was left beside the target.
    EXPECT_EQ(namesIn(dir / "dotfiles"), std::vector<std::string>{"tasks.json"});
}

// Through a link, the temporaries and the damaged file are the target's: the
// link itself stays, so the next save still lands in the dotfiles.
TEST_F(JSONFileStoreTest, ThroughALinkTheTargetIsSweptAndSetAsideAndTheLinkStays) {
    const auto dotfiles = dir / "dotfiles";
    fs::create_directory(dotfiles);
    fs::create_symlink("dotfiles/real.json", file);
    writeText(dotfiles / "real.json", "not json");
    writeText(dotfiles / ".real.json.tmp-a1b2c3d4", "partial");
    // Backdated by an hour so that the sweep takes it for abandoned.
    fs::last_write_time(dotfiles / ".real.json.tmp-a1b2c3d4",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_FALSE(makeStore().loadSync().has_value());
    EXPECT_TRUE(fs::is_symlink(file));
    // Nothing new appears next to the link: the set-aside file belongs in the target's folder.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"dotfiles", "tasks.json"}));
    const auto names = namesIn(dotfiles);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with("real.json.corrupt-")) << names[0];
    EXPECT_EQ(readAll(dotfiles / names[0]), "not json");
    ASSERT_TRUE(makeStore().saveSync({{"bien", 1}}));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(readAll(dotfiles / "real.json"), readAll(file));
}

TEST_F(JSONFileStoreTest, MissingFileLoadsNothingAndCreatesNothing) {
    auto store = makeStore();
    EXPECT_FALSE(store.loadSync().has_value());
    // A missing file is not treated as a damaged one, so nothing is set aside and no empty file is
    // made.
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST_F(JSONFileStoreTest, SaveCreatesMissingFoldersAndRoundTripsOwnerOnly) {
    const auto nested = dir / "a" / "b" / "notes.json";
    auto store = makeStore(nested);
    const Notes notes{{"uno", 1.5}, {"dos", -2}};
    ASSERT_TRUE(store.saveSync(notes));
    EXPECT_EQ(platform::files::permissionsOf(nested), 0600u);
    EXPECT_EQ(store.loadSync(), notes);
}

TEST_F(JSONFileStoreTest, LoadNarrowsAWiderFileToOwnerOnly) {
    writeText(file, R"([{"title":"x","weight":1}])");
    // Mode 0644, wider than the store allows; the load itself must narrow it, with no save in
    // between.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    auto store = makeStore();
    ASSERT_EQ(store.loadSync(), (Notes{{"x", 1}}));
    EXPECT_EQ(platform::files::permissionsOf(file), 0600u);
}

TEST_F(JSONFileStoreTest, UndecodableFilesAreSetAsideNeverDeleted) {
    // One case for each way to fail: broken syntax, no content at all, valid JSON that is an
    // object instead of a list, and a list whose record has a number as its title.
    for (const std::string content : {"not json", "", R"({"title":"not a list"})", R"([{"title":3}])"}) {
        SCOPED_TRACE(content);
        tavrin::testing::TempDir caseDir;
        const auto path = caseDir / "tasks.json";
        writeText(path, content);
        LogCapture logs;
        auto store = makeStore(path);
        EXPECT_FALSE(store.loadSync().has_value());
        const auto names = namesIn(caseDir.path());
        ASSERT_EQ(names.size(), 1u);
        // The stamp is the fixture clock's time with dashes for colons. 819520080 seconds after
        // the start of 2001 UTC are 9485 days and 16080 seconds, which gives 2026-12-21 at
        // 04:28:00. The eight hex digits vary, so they are matched by pattern only.
        EXPECT_TRUE(std::regex_match(names[0],
                                     std::regex(R"(tasks\.json\.corrupt-2026-12-21T04-28-00Z-[0-9A-F]{8})")))
            << names[0];
        EXPECT_EQ(readAll(caseDir / names[0]), content);
        EXPECT_EQ(logs.countContaining("JSONFileStore: Error decodificando tasks.json: "), 1u);
        EXPECT_EQ(logs.countContaining("JSONFileStore: Archivo corrupto preservado como tasks.json.corrupt-"),
                  1u);
    }
}

TEST_F(JSONFileStoreTest, AnUnreadableFileIsSetAsideSoTheNextSaveCannotReplaceIt) {
    // Over the size limit, which holds for root too; sparse, so it costs no disk.
    writeText(file, "[]");
    fs::resize_file(file, platform::files::kDefaultReadLimit + 1);
    LogCapture logs;
    auto store = makeStore();
    EXPECT_FALSE(store.loadSync().has_value());
    EXPECT_EQ(logs.countContaining("JSONFileStore: No se pudo leer tasks.json"), 1u);
    const auto names = namesIn(dir.path());
    ASSERT_EQ(names.size(), 1u);
    // The full size shows that the file was moved whole, not cut at the limit.
    EXPECT_EQ(fs::file_size(dir / names[0]), platform::files::kDefaultReadLimit + 1);
    ASSERT_TRUE(store.saveSync({{"nuevo", 1}}));
    EXPECT_EQ(namesIn(dir.path()).size(), 2u);
}

TEST_F(JSONFileStoreTest, AFolderInPlaceOfTheFileIsReportedAndLeftWhereItIs) {
    fs::create_directory(file);
    writeText(file / "inside", "precious");
    LogCapture logs;
    auto store = makeStore();
    EXPECT_FALSE(store.loadSync().has_value());
    EXPECT_EQ(logs.countContaining("JSONFileStore: No se pudo leer tasks.json"), 1u);
    EXPECT_EQ(logs.countContaining("JSONFileStore: No se pudo renombrar archivo corrupto"), 1u);
    // A folder that could not be moved away still occupies the path, so the save must fail and
    // also clean up after itself, as the listing below checks.
    EXPECT_FALSE(store.saveSync({{"nuevo", 1}}));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"tasks.json"});
    EXPECT_EQ(readAll(file / "inside"), "precious");
}

TEST_F(JSONFileStoreTest, AFifoInPlaceOfTheFileIsSetAsideWithoutBlocking) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // A blocking open would wait for a writer forever; the child is killed if so.
    EXPECT_EXIT(
        {
            ::alarm(5);
            std::_Exit(makeStore().loadSync().has_value() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    // The load ran in the death test's child process, but its rename shows here because both
    // processes see the same folder.
    const auto names = namesIn(dir.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with("tasks.json.corrupt-"));
    EXPECT_EQ(fs::status(dir / names[0]).type(), fs::file_type::fifo);
}

TEST_F(JSONFileStoreTest, NestingBeyondTheBoundIsUndecodableAndRefusedOnSave) {
    // Wraps the number 1 in the given count of arrays: deep(2) is [[1]].
    const auto deep = [](std::size_t levels) {
        nlohmann::json j = 1;
        for (std::size_t i = 0; i < levels; ++i) {
            j = nlohmann::json::array({std::move(j)});
        }
        return j;
    };
    JSONFileStore<nlohmann::json> store(file, {}, background, loop, clock);
    // 400 levels are accepted and 600 refused, so the bound lies somewhere between; the test does
    // not pin its exact value.
    ASSERT_TRUE(store.saveSync(deep(400)));
    EXPECT_TRUE(store.loadSync() == deep(400));
    LogCapture logs;
    EXPECT_FALSE(store.saveSync(deep(600)));
    EXPECT_TRUE(store.loadSync() == deep(400));

    // Balanced brackets are valid JSON, so only the depth can make this undecodable.
    writeText(file, std::string(600, '[') + std::string(600, ']'));
    EXPECT_FALSE(store.loadSync().has_value());
    EXPECT_EQ(logs.countContaining("JSONFileStore: Error decodificando tasks.json: "), 1u);
    const auto names = namesIn(dir.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with("tasks.json.corrupt-"));
}

TEST_F(JSONFileStoreTest, LoadSweepsOnlyStaleUnlockedTemporariesOfItsFile) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name :
         {".tasks.json.tmp-a1b2c3d4", ".tasks.json.tmp-live0001", ".notes.json.tmp-a1b2c3d4"}) {
        writeText(dir / name, "partial");
        // All three are equally old, so age cannot be what spares the two that survive: one is
        // locked, the other belongs to notes.json.
        fs::last_write_time(dir / name, old);
    }
    const int liveFd = ::open((dir / ".tasks.json.tmp-live0001").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(liveFd, 0);
    // An flock lock belongs to the open file description, so it also conflicts with a separate
    // open of the file in this same process. It must be held until the load has finished.
    ASSERT_EQ(::flock(liveFd, LOCK_EX | LOCK_NB), 0);
    // There is no tasks.json here, so the load returns nothing, yet it still has to sweep.
    EXPECT_FALSE(makeStore().loadSync().has_value());
    ::close(liveFd);
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{".notes.json.tmp-a1b2c3d4", ".tasks.json.tmp-live0001"}));
}

TEST_F(JSONFileStoreTest, AValueJSONCannotCarryFailsAndLeavesTheOldFile) {
    auto store = makeStore();
    ASSERT_TRUE(store.saveSync({{"bien", 1}}));
    const auto before = readAll(file);
    // A file name from a foreign disk can be any bytes; the encoder would throw on it.
    for (const Note& bad : {Note{"mal", std::nan("")}, Note{"\xff\xfe", 1}, Note{"\xed\xa0\x80", 1}}) {
        LogCapture logs;
        EXPECT_FALSE(store.saveSync({bad})) << bad.title;
        EXPECT_EQ(readAll(file), before);
        EXPECT_EQ(logs.countContaining("JSONFileStore: no se pudo guardar tasks.json: "), 1u);
    }
}

TEST_F(JSONFileStoreTest, ABurstOfSavesWritesOnlyTheNewestAndCancelsUnstartedOnes) {
    auto store = makeStore();
    std::vector<std::pair<std::string, bool>> results;
    store.save({{"A", 1}}, [&](bool ok) { results.emplace_back("A", ok); });
    store.save({{"B", 2}}, [&](bool ok) { results.emplace_back("B", ok); });
    // Both saves are queued before either runs, so B has already replaced A. A's completion is
    // still called, with false, so no caller is left waiting.
    background.runAll();
    loop.runPending();
    EXPECT_EQ(results, (std::vector<std::pair<std::string, bool>>{{"A", false}, {"B", true}}));
    EXPECT_EQ(store.loadSync(), (Notes{{"B", 2}}));
}

// A deletion keeps its place among the saves: whichever was asked last wins,
// whatever order the pool runs them in.
TEST_F(JSONFileStoreTest, ARemovalTakesItsPlaceAmongTheSaves) {
    JSONFileStorage storage(file, background, loop, clock);
    // The storage takes a function that yields the text or an error, not the text itself.
    const auto text = [](std::string value) {
        return [value] { return platform::Expected<std::string>(value); };
    };
    storage.save(text("first"), {});
    storage.remove();
    background.runAll();
    EXPECT_FALSE(fs::exists(file));

    storage.remove();
    storage.save(text("second"), {});
    background.runAll();
    EXPECT_EQ(readAll(file), "second");

    // A removal already queued that runs after a newer synchronous save
    // leaves the newer file alone.
    storage.remove();
    // This writes at once, while the removal asked for earlier is still in the queue; order of
    // asking decides, not order of running.
    ASSERT_TRUE(storage.saveSync(text("third")));
    background.runAll();
    EXPECT_EQ(readAll(file), "third");
}

TEST_F(JSONFileStoreTest, AnOlderBackgroundSaveNeverOverwritesANewerSyncSave) {
    auto store = makeStore();
    std::optional<bool> olderResult;
    store.save({{"older", 1}}, [&](bool ok) { olderResult = ok; });
    ASSERT_TRUE(store.saveSync({{"newer", 2}}));
    background.runAll();
    loop.runPending();
    // Overtaken by a synchronous save, the older one reports true, unlike a queued save replaced
    // by another queued save, which reports false.
    EXPECT_EQ(olderResult, true);
    EXPECT_EQ(store.loadSync(), (Notes{{"newer", 2}}));
}

TEST_F(JSONFileStoreTest, ConcurrentWritersOnRealThreadsEndWithTheLastValue) {
    platform::ThreadPoolBackground pool(4);
    JSONFileStore<Notes> store(file, JSONOutputFormatting{true}, pool, loop, clock);
    int completions = 0;
    for (int i = 0; i < 50; ++i) {
        store.save({{"v" + std::to_string(i), static_cast<double>(i)}}, [&](bool) { ++completions; });
    }
    // The pool has to be idle before the loop is drained, or completions posted later would be
    // missed.
    pool.waitIdle();
    loop.runPending();
    // Superseded saves count too, since the callback ignores its result: 50 saves, 50 calls,
    // however many reached the disk.
    EXPECT_EQ(completions, 50);
    EXPECT_EQ(store.loadSync(), (Notes{{"v49", 49}}));
}

// Keys come as the record's coder writes them, sorted only when the owner
// asks; either way the file reads back the same.
TEST_F(JSONFileStoreTest, KeysKeepTheCodersOrderUnlessSortingIsAsked) {
    const struct {
        JSONOutputFormatting formatting;
        const char* text;
    } cases[] = {
        {{}, R"([{"weight":2.5,"title":"a/b"}])"},
        {{.sortedKeys = true}, R"([{"title":"a/b","weight":2.5}])"},
        {{.prettyPrinted = true}, "[\n  {\n    \"weight\": 2.5,\n    \"title\": \"a/b\"\n  }\n]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        JSONFileStore<Notes> store(file, c.formatting, background, loop, clock);
        ASSERT_TRUE(store.saveSync({{"a/b", 2.5}}));
        // Compares the exact bytes, so a trailing newline, an escaped slash or a different indent
        // would fail, even though the value would still load.
        EXPECT_EQ(readAll(file), c.text);
        EXPECT_EQ(store.loadSync(), (Notes{{"a/b", 2.5}}));
    }
}

} // namespace
