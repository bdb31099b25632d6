/*
 * Exercises the shelf's list of files against real files in a temporary folder, with the clock,
 * run loop, background work and mounts replaced by fakes. Each test changes the shelf or the disk
 * and then compares the list in memory, the saved JSON, the log lines or the count of files
 * refused by the limit. A second service made over the same storage path plays the part of a
 * restart, since it reads what the first one left. The saves helper deletes the stored file before
 * a change, so a test that uses it must not count on the earlier contents afterwards.
 */
#include "Features/Tray/FileShelf/Services/FileShelfService.h"

#include "Features/Tray/TrayFiles.h"
#include "Platform/Files.h"
#include "Platform/Identifiers.h"
#include "Platform/Linux/InodeFileBookmarks.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeMountTable.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/Utilities/FileURL.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::testing::LogCapture;
using tavrin::testing::contentsOf;
using tavrin::testing::makeFile;

namespace {

class FileShelfServiceTest : public ::testing::Test {
protected:
    tavrin::testing::TestEnvironment env;
    platform::testing::FakeClock clock{819520080.0};
    // Takes the clock's address, so the clock has to be declared above it. In the same way `files`
    // and `storage` are computed from `dir` and must stay below it.
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background;
    platform::InodeFileBookmarks bookmarks;
    platform::testing::FakeMountTable mounts;
    tavrin::testing::TempDir dir;
    fs::path files = dir / "files";
    fs::path storage = dir / "data" / "fileshelf.json";

    // Every call gives a new service over the same storage and the same fakes. The stored entries
    // are already in the list when it returns, so tests need not run the loop first.
    std::unique_ptr<FileShelfService> makeService() {
        return std::make_unique<FileShelfService>(
            storage, dir.path(), FileShelfService::Dependencies{background, loop, clock, bookmarks, mounts});
    }

    fs::path file(const std::string& name) { return makeFile(files / name, name); }
    // Follows links and gives 0 when the path cannot be examined.
    static std::uint64_t inodeOf(const fs::path& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_ino) : 0;
    }

    static std::vector<std::string> names(const FileShelfService& shelf) {
        std::vector<std::string> out;
        for (const auto& item : shelf.items().get()) {
            out.push_back(item.fileName);
        }
        return out;
    }

    // Whether `change` wrote the shelf file: it is removed first.
    bool saves(const std::function<void()>& change) {
        // Removing a file that does not exist is no error, so this also works before the first
        // save. When the change writes nothing the file stays deleted, and a service made then
        // would start empty.
        fs::remove(storage);
        change();
        // Looked at straight after the change, so only a write finished before the call returns
        // counts.
        return fs::exists(storage);
    }

    // Adds f0.txt up to f(count-1).txt as one batch, in that order; with a count of 29 the last is
    // f28.txt.
    void fill(FileShelfService& shelf, int count) {
        std::vector<fs::path> urls;
        for (int i = 0; i < count; ++i) {
            urls.push_back(file("f" + std::to_string(i) + ".txt"));
        }
        shelf.addItems(urls);
    }
};

TEST_F(FileShelfServiceTest, AddingOneFileAppendsSavesAndRefusesDuplicatesAndAFullShelf) {
    LogCapture logs;
    auto shelf = makeService();
    const auto a = file("a.txt");
    EXPECT_TRUE(saves([&] { shelf->addItem(a); }));
    EXPECT_EQ(logs.count("Archivo agregado al estante: <private>", "FileShelf"), 1u);
    // The same path written another way is the same file.
    EXPECT_FALSE(saves([&] { shelf->addItem(files / "." / "a.txt"); }));
    EXPECT_EQ(names(*shelf), std::vector<std::string>{"a.txt"});

    // a.txt plus these 29 make exactly 30, the limit.
    fill(*shelf, FileShelfService::maxItemLimit - 1);
    ASSERT_EQ(shelf->items()->size(), 30u);
    shelf->skippedByLimit().set(0);
    // One new file and one already on the shelf. Both raise the count to 1, so on a full shelf
    // addItem checks the limit before it looks for duplicates.
    for (const auto& url : {file("extra.txt"), a}) {
        SCOPED_TRACE(url.string());
        EXPECT_FALSE(saves([&] { shelf->addItem(url); }));
        EXPECT_EQ(shelf->items()->size(), 30u);
        EXPECT_EQ(shelf->skippedByLimit().get(), 1);
        shelf->skippedByLimit().set(0);
    }
    EXPECT_EQ(logs.count("Límite de 30 archivos alcanzado", "FileShelf"), 2u);
}

TEST_F(FileShelfServiceTest, AddingSeveralStopsAtTheLimitAndCountsWhatWasRefused) {
    LogCapture logs;
    auto shelf = makeService();
    fill(*shelf, 28);
    std::vector<fs::path> five;
    for (int i = 0; i < 5; ++i) {
        five.push_back(file("new" + std::to_string(i) + ".txt"));
    }
    // Starting from 28, new0 and new1 fill the shelf to 30 and the other three are refused: hence
    // new1.txt at the back, a count of 3 and a log line for 2 added.
    EXPECT_TRUE(saves([&] { shelf->addItems(five); }));
    EXPECT_EQ(shelf->items()->size(), 30u);
    EXPECT_EQ(shelf->items()->back().fileName, "new1.txt");
    EXPECT_EQ(shelf->skippedByLimit().get(), 3);
    EXPECT_EQ(logs.count("Tope de 30 archivos: 3 sin añadir", "FileShelf"), 1u);
    EXPECT_EQ(logs.count("Se agregaron 2 archivo(s) al estante", "FileShelf"), 1u);
    EXPECT_EQ(nlohmann::json::parse(contentsOf(storage)).size(), 30u);

    // Nothing new: the notice's count clears and nothing is written.
    EXPECT_FALSE(saves([&] { shelf->addItems({}); }));
    EXPECT_EQ(shelf->skippedByLimit().get(), 0);
    shelf->skippedByLimit().set(3);
    // new0.txt is on the full shelf already. In a batch a duplicate is not counted as refused, so
    // the count falls from 3 to 0, whereas addItem with a duplicate on a full shelf counts 1.
    EXPECT_FALSE(saves([&] { shelf->addItems({five[0]}); }));
    EXPECT_EQ(shelf->skippedByLimit().get(), 0);
}

TEST_F(FileShelfServiceTest, ALinkTwinCountsOnceInABatchButTwiceWhenAddedAlone) {
    auto shelf = makeService();
    const auto a = file("a.txt");
    fs::create_symlink(a, files / "twin.txt");
    // The batch holds one path twice and a link to the same file. All three fold into the first,
    // so a batch compares where links lead.
    shelf->addItems({a, a, files / "twin.txt"});
    EXPECT_EQ(names(*shelf), std::vector<std::string>{"a.txt"});

    // addItem sees the link as a path of its own and adds it. The cleanup that follows must leave
    // both, so it may not fold links into their targets either.
    shelf->addItem(files / "twin.txt");
    shelf->cleanupInvalidItems();
    EXPECT_EQ(names(*shelf), (std::vector<std::string>{"a.txt", "twin.txt"}));
}

TEST_F(FileShelfServiceTest, AFileRenamedWhileStoppedComesBackUnderItsNewNameWithItsId) {
    std::string id;
    {
        auto shelf = makeService();
        shelf->addItem(file("draft.txt"));
        id = shelf->items()->front().id;
    }
    // A rename keeps the inode, and the first service is already destroyed, so the new one has
    // only the stored record to find the file by.
    fs::rename(files / "draft.txt", files / "final.txt");
    auto shelf = makeService();
    ASSERT_EQ(shelf->items()->size(), 1u);
    const auto& item = shelf->items()->front();
    EXPECT_EQ(item.id, id);
    EXPECT_EQ(item.fileName, "final.txt");
    EXPECT_EQ(item.fileURL, files / "final.txt");
    // The stale bookmark was made afresh and the shelf rewritten with the new place.
    const auto stored = nlohmann::json::parse(contentsOf(storage));
    EXPECT_EQ(pathFromFileURL(stored.at(0).at("fileURL").get<std::string>()), files / "final.txt");
    EXPECT_EQ(stored.at(0).at("id"), id);
}

TEST_F(FileShelfServiceTest, AFileDeletedWhileStoppedIsNotReplacedByOneThatTookItsInode) {
    // Other processes may take the freed inode first: try again then.
    bool reused = false;
    // A file system often hands a freed inode to the next new file, but not for certain. Each
    // round deletes report.txt and creates another file at once, until both had the same inode or
    // 50 rounds have passed.
    for (int attempt = 0; attempt < 50 && !reused; ++attempt) {
        auto shelf = makeService();
        // Each new service loads the entry that the round before stored, so the shelf is emptied
        // to keep a single entry.
        shelf->clearAll();
        const auto report = file("report.txt");
        shelf->addItem(report);
        // Must be read while the file still exists, as the number cannot be had after the removal.
        const auto inode = inodeOf(report);
        fs::remove(report);
        const auto other = file("unrelated.txt");
        reused = inodeOf(other) == inode;
        if (!reused) {
            fs::remove(other);
        }
    }
    if (!reused) {
        GTEST_SKIP() << "this file system gives new files other inodes";
    }
    // The stored entry now names a missing report.txt whose inode belongs to unrelated.txt. An
    // empty shelf shows that an equal inode alone does not make it the same file.
    auto shelf = makeService();
    EXPECT_TRUE(shelf->items()->empty());
}

TEST_F(FileShelfServiceTest, CleanupFollowsMovesAndDropsDeletedTrashedAndDuplicateEntries) {
    LogCapture logs;
    auto shelf = makeService();
    const auto moved = file("moved.txt");
    const auto deleted = file("deleted.txt");
    const auto trashed = file("trashed.txt");
    const auto kept = file("kept.txt");
    shelf->addItems({moved, deleted, trashed, kept});

    fs::create_directories(files / "sub");
    fs::rename(moved, files / "sub" / "moved-now.txt");
    fs::remove(deleted);
    const auto dataHome = platform::files::environmentValue("XDG_DATA_HOME");
    ASSERT_TRUE(dataHome.has_value());
    const fs::path trash = fs::path(*dataHome) / "Trash" / "files";
    fs::create_directories(trash);
    // The copy exists beside the original and so has an inode of its own. Deleting the original
    // then leaves the entry with no file to follow, unlike the renamed moved.txt.
    fs::copy_file(trashed, trash / "trashed.txt");
    fs::remove(trashed);
    // A second entry pointing at the moved file's new place, by another spelling.
    auto twin = shelf->items()->front();
    // With its own id the twin can be recognised as a duplicate only by the place it points to.
    twin.id = platform::makeUUIDString();
    twin.fileURL = files / "sub" / "." / "moved-now.txt";
    auto list = shelf->items().get();
    list.push_back(twin);
    shelf->items().set(list);

    // Four entries and the twin go in. moved.txt is followed to its new name, deleted.txt and
    // trashed.txt go, which gives the two removal lines in the log, and the twin yields to the
    // earlier entry for the same file.
    EXPECT_TRUE(saves([&] { shelf->cleanupInvalidItems(); }));
    EXPECT_EQ(names(*shelf), (std::vector<std::string>{"moved-now.txt", "kept.txt"}));
    EXPECT_EQ(shelf->items()->front().fileURL, files / "sub" / "moved-now.txt");
    EXPECT_EQ(logs.count("Elemento movido o renombrado en el estante: <private>", "FileShelf"), 1u);
    EXPECT_EQ(logs.count("Elemento quitado del estante (borrado o en la Papelera): <private>", "FileShelf"),
              2u);
    EXPECT_EQ(logs.count("Elemento duplicado quitado del estante: <private>", "FileShelf"), 1u);

    // A clean shelf is neither published nor written again.
    int published = 0;
    // Subscribed after the first cleanup, so only what the second one publishes is counted.
    const auto watch = shelf->items().subscribeChanges([&](const auto&) { ++published; });
    EXPECT_FALSE(saves([&] { shelf->cleanupInvalidItems(); }));
    EXPECT_EQ(published, 0);

    // A file put in the Trash while it stays where it is recorded is dropped too.
    shelf->addItem(trash / "trashed.txt");
    shelf->cleanupInvalidItems();
    EXPECT_EQ(names(*shelf), (std::vector<std::string>{"moved-now.txt", "kept.txt"}));
}

TEST_F(FileShelfServiceTest, TwoLostEntriesLeadingToOneFileCollapseToTheFirst) {
    auto shelf = makeService();
    shelf->addItem(file("a.txt"));
    auto first = shelf->items()->front();
    auto second = first;
    second.id = platform::makeUUIDString();
    // The second entry keeps the first one's bookmark but records a place that never existed.
    // After the rename neither recorded place exists, and both bookmarks lead to b.txt, so the
    // duplicate appears only once the entries have been followed.
    second.fileURL = files / "gone.txt";
    shelf->items().set({first, second});
    fs::rename(files / "a.txt", files / "b.txt");

    shelf->cleanupInvalidItems();
    ASSERT_EQ(shelf->items()->size(), 1u);
    EXPECT_EQ(shelf->items()->front().id, first.id);
    EXPECT_EQ(shelf->items()->front().fileURL, files / "b.txt");
}

TEST_F(FileShelfServiceTest, ANameThatIsNotTextSurvivesARestart) {
    // The bytes E9 and FF are not valid UTF-8 here, though Linux allows them in a file name. The
    // path must come back byte for byte.
    const fs::path odd = makeFile(files / std::string("caf\xe9 \xff.txt"));
    {
        auto shelf = makeService();
        shelf->addItem(odd);
        ASSERT_EQ(shelf->items()->size(), 1u);
    }
    auto shelf = makeService();
    ASSERT_EQ(shelf->items()->size(), 1u);
    EXPECT_EQ(shelf->items()->front().fileURL, odd);
    // The name for display has to be valid text, so each of the two bad bytes is replaced by
    // U+FFFD, written in UTF-8 as EF BF BD.
    EXPECT_EQ(shelf->items()->front().fileName, "caf\xEF\xBF\xBD \xEF\xBF\xBD.txt");
}

TEST_F(FileShelfServiceTest, RemovingAndClearingAlwaysRewriteTheFile) {
    auto shelf = makeService();
    shelf->addItems({file("a.txt"), file("b.txt")});
    const auto before = contentsOf(storage);
    // No entry has this id, yet the file is written again with the same contents: removal saves
    // without checking whether it found something.
    EXPECT_TRUE(saves([&] { shelf->removeItem("00000000-0000-4000-8000-000000000000"); }));
    EXPECT_EQ(contentsOf(storage), before);
    shelf->removeItem(shelf->items()->front().id);
    EXPECT_EQ(names(*shelf), std::vector<std::string>{"b.txt"});
    shelf->skippedByLimit().set(2);
    EXPECT_TRUE(saves([&] { shelf->clearAll(); }));
    EXPECT_TRUE(shelf->items()->empty());
    // Clearing leaves the refused count alone, unlike addItems, which resets it even for an empty
    // batch.
    EXPECT_EQ(shelf->skippedByLimit().get(), 2);
    // An empty shelf is stored as an empty array; the file is not deleted.
    EXPECT_EQ(contentsOf(storage), "[]");
}

TEST_F(FileShelfServiceTest, RestoringPutsEntriesBackAheadWithoutDoublesOrPassingTheLimit) {
    auto shelf = makeService();
    shelf->addItems({file("a.txt"), file("b.txt"), file("gone.txt")});
    // A copy of the list, so clearing the shelf does not touch it.
    const auto taken = shelf->items().get();
    shelf->clearAll();
    fs::remove(files / "gone.txt");
    // b.txt comes back as a new entry with a new id, so restoring meets a file that is on the
    // shelf already.
    shelf->addItems({file("new.txt"), files / "b.txt"});
    const auto readded = shelf->items()->back().id;

    EXPECT_TRUE(saves([&] { shelf->restoreItems(taken); }));
    // Of the three taken entries only a.txt returns, ahead of the present ones: b.txt keeps its
    // newer entry and gone.txt no longer exists on disk.
    EXPECT_EQ(names(*shelf), (std::vector<std::string>{"a.txt", "new.txt", "b.txt"}));
    EXPECT_EQ(shelf->items()->front(), taken.front());
    EXPECT_EQ(shelf->items()->back().id, readded);
    EXPECT_EQ(names(*makeService()), names(*shelf));

    // Only as many as there is room for; what is on the shelf now stays.
    shelf->clearAll();
    fill(*shelf, FileShelfService::maxItemLimit - 1);
    // There are 29 files on the shelf, so one place is free. a.txt, the first taken, gets it;
    // b.txt is left out and f28.txt stays at the back.
    shelf->restoreItems(taken);
    ASSERT_EQ(shelf->items()->size(), 30u);
    EXPECT_EQ(shelf->items()->front(), taken.front());
    EXPECT_EQ(shelf->items()->back().fileName, "f28.txt");
}

TEST_F(FileShelfServiceTest, TheStoredFileIsCompactWithUpperCaseIdsAndKeysForEveryField) {
    auto shelf = makeService();
    shelf->addItem(file("a b.txt"));
    const auto text = contentsOf(storage);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const auto record = nlohmann::json::parse(text).at(0);
    const auto id = record.at("id").get<std::string>();
    // The id is equal to its canonical form, which is the upper-case one, so nothing is left to
    // normalise when it is read.
    EXPECT_EQ(platform::canonicalUUIDString(id), id);
    EXPECT_EQ(record.at("fileURL"), fileURLString(files / "a b.txt"));
    EXPECT_NE(record.at("fileURL").get<std::string>().find("a%20b.txt"), std::string::npos);
    EXPECT_EQ(record.at("fileName"), "a b.txt");
    EXPECT_TRUE(record.at("bookmarkData").is_string());
    // Only the owner may read or write the stored file.
    EXPECT_EQ(platform::files::permissionsOf(storage), 0600u);
}

TEST_F(FileShelfServiceTest, ADamagedFileIsSetAsideAndTheShelfStartsAfresh) {
    LogCapture logs;
    fs::create_directories(storage.parent_path());
    const auto good = file("good.txt");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // service reads it. Compared with the record that loads in the next test, this one has no
    // fileSizeFormatted and no bookmarkData.
    std::ofstream(storage) << R"([{"id":"0A1B2C3D-0000-4000-8000-00000000000F","fileURL":")"
                           << fileURLString(good) << R"(","fileName":"good.txt"}])";
    auto shelf = makeService();
    EXPECT_TRUE(shelf->items()->empty());
    EXPECT_FALSE(fs::exists(storage));
    // The one file left in the folder is the damaged one under another name, since the storage
    // path itself is free again.
    EXPECT_EQ(tavrin::testing::namesIn(storage.parent_path()).size(), 1u);
    EXPECT_EQ(logs.countContaining("JSONFileStore: Error decodificando"), 1u);

    shelf->addItem(good);
    EXPECT_EQ(nlohmann::json::parse(contentsOf(storage)).size(), 1u);
}

TEST_F(FileShelfServiceTest, AnEntryWhoseFileIsGoneWithoutABookmarkIsKeptAtLoadAndDroppedAtCleanup) {
    fs::create_directories(storage.parent_path());
    const auto here = file("here.txt");
    std::ofstream(storage) << R"([{"id":"0a1b2c3d-0000-4000-8000-00000000000f","fileURL":")"
                           << fileURLString(here)
                           << R"(","fileName":"here.txt","fileSizeFormatted":"9 KB","bookmarkData":null}])";
    {
        auto shelf = makeService();
        ASSERT_EQ(shelf->items()->size(), 1u);
        // Stored in lower case, the id is turned into upper case on loading.
        EXPECT_EQ(shelf->items()->front().id, "0A1B2C3D-0000-4000-8000-00000000000F");
        // Unchanged at load: its size text stays as stored.
        EXPECT_EQ(shelf->items()->front().fileSizeFormatted, "9 KB");
    }
    fs::remove(here);
    auto shelf = makeService();
    // No cleanup is called here: with its file gone and no bookmark to follow, the entry is
    // already absent when the new service is returned.
    EXPECT_TRUE(shelf->items()->empty());
}

} // namespace
