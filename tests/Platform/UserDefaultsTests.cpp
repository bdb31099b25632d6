/*
 * Runs the file-backed preferences against real temporary folders and checks both what a handle
 * returns and what is left on disk. A provider hands out suites, each stored as one JSON file
 * named after the suite; a set saves before it returns, and a second provider on the same folder
 * plays the part of a restart. Many tests first put something awkward where the file belongs, then
 * check that it is set aside, written through or left alone. LogCapture is created before the
 * provider, so that messages from opening the suite are counted.
 */
#include "Platform/Files.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/StoredJSON.h"
#include "Platform/Testing/LogCapture.h"
#include "Support/FoundationFixtures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;
using platform::testing::LogCapture;

namespace {

TEST(FileUserDefaults, EveryValueTypeSurvivesARestart) {
    tavrin::testing::TempDir dir;
    const DefaultsDictionary dict{{"n", DefaultsValue(3)}, {"s", DefaultsValue("x")}};
    {
        // This provider ends with the block, so the one created after it has to get its values
        // from the file.
        FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
        auto d = provider.standard();
        d->set("b", true);
        d->set("i", std::int64_t{-42});
        d->set("d", 2.5);
        d->set("s", "hola");
        d->set("data", DefaultsData{{0, 1, 254, 255}});
        d->set("date", DefaultsDate{12345.5});
        d->set("array", DefaultsArray{DefaultsValue("a"), DefaultsValue("b")});
        d->set("dict", dict);
    }
    // Preferences are readable and writable by their owner alone.
    EXPECT_EQ(files::permissionsOf(dir / "com.tavrin.zodiz.json"), 0600u);
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    auto d = provider.standard();
    EXPECT_TRUE(d->boolForKey("b"));
    EXPECT_EQ(d->integerForKey("i"), -42);
    EXPECT_DOUBLE_EQ(d->doubleForKey("d"), 2.5);
    EXPECT_EQ(d->stringForKey("s"), "hola");
    EXPECT_EQ(d->dataForKey("data"), (std::vector<std::uint8_t>{0, 1, 254, 255}));
    EXPECT_EQ(d->dateForKey("date"), 12345.5);
    EXPECT_EQ(d->stringArrayForKey("array"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d->dictionaryForKey("dict"), dict);
    // Typed reads of another type give nothing rather than a wrong value.
    EXPECT_FALSE(d->stringForKey("b").has_value());
    EXPECT_FALSE(d->dataForKey("s").has_value());
}

TEST(FileUserDefaults, HandlesOfOneSuiteShareValuesAndChanges) {
    FileUserDefaultsProvider provider(std::nullopt, "com.tavrin.zodiz");
    auto a = provider.suite("com.tavrin.zodiz.tests");
    auto b = provider.suite("com.tavrin.zodiz.tests");
    std::vector<std::string> changed;
    // The observer sits on b while the writes go through a, so a change is seen only if both
    // handles share one store.
    auto sub = b->observeChanges([&](const std::string& key) { changed.push_back(key); });
    a->set("k", 1);
    EXPECT_EQ(b->integerForKey("k"), 1);
    a->remove("k");
    // The key is already gone, so this call announces nothing: the two entries in changed come
    // from the set and the first remove.
    a->remove("k");
    EXPECT_FALSE(b->contains("k"));
    EXPECT_EQ(changed, (std::vector<std::string>{"k", "k"}));
    EXPECT_FALSE(provider.standard()->contains("k"));
}

TEST(FileUserDefaults, RemovingAPersistentDomainEmptiesItAndItsFile) {
    tavrin::testing::TempDir dir;
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    provider.suite("other.suite")->set("x", "y");
    ASSERT_TRUE(fs::exists(dir / "other.suite.json"));
    // The call goes through the standard suite but acts on the suite it names, clearing both its
    // values in memory and its file.
    provider.standard()->removePersistentDomain("other.suite");
    EXPECT_FALSE(provider.suite("other.suite")->contains("x"));
    EXPECT_FALSE(fs::exists(dir / "other.suite.json"));
}

TEST(FileUserDefaults, ADamagedFileIsKeptAsideAndTheSuiteStartsEmpty) {
    tavrin::testing::TempDir dir;
    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before the provider looks for it.
    std::ofstream(dir / "com.tavrin.zodiz.json") << "{ not json";
    LogCapture logs;
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    EXPECT_FALSE(provider.standard()->contains("anything"));
    EXPECT_EQ(logs.countContaining("Preferencias dañadas en com.tavrin.zodiz.json"), 1u);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        // The name goes on after "corrupt-" with a part the test does not know, so it matches the
        // prefix only.
        aside += e.path().filename().string().starts_with("com.tavrin.zodiz.json.corrupt-") ? 1 : 0;
    }
    EXPECT_EQ(aside, 1);
}

TEST(FileUserDefaults, RefusesSuiteNamesThatCouldEscapeTheFolderAndNonFiniteValues) {
    FileUserDefaultsProvider provider(std::nullopt, "com.tavrin.zodiz");
    for (const char* bad : {"", "../x", "a/b", ".hidden", ".."}) {
        // A refused name gives a null handle, so a caller with a name that is not fixed has to
        // check before using it.
        EXPECT_EQ(provider.suite(bad), nullptr) << bad;
    }
    auto d = provider.standard();
    // JSON has no way to write NaN. The value is dropped altogether rather than kept in memory.
    d->set("n", std::nan(""));
    EXPECT_FALSE(d->contains("n"));
}

TEST(FileUserDefaults, TextThatIsNotUtf8IsRefusedAndLaterSavesStillWork) {
    tavrin::testing::TempDir dir;
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    auto d = provider.standard();
    // The byte c3 opens a two-byte sequence, but 28 cannot continue one, so this is not valid
    // UTF-8.
    const std::string bad = "\xc3\x28";
    // The same bad text is tried as a value, a key, an array element and a dictionary key, so the
    // check has to reach inside containers.
    EXPECT_FALSE(d->set("texto", bad));
    EXPECT_FALSE(d->set(bad, 1));
    EXPECT_FALSE(d->set("lista", DefaultsArray{DefaultsValue("ok"), DefaultsValue(bad)}));
    EXPECT_FALSE(d->set("tabla", DefaultsDictionary{{bad, DefaultsValue(1)}}));
    EXPECT_FALSE(d->contains("texto"));
    EXPECT_TRUE(d->set("bien", "señal"));
    // A fresh provider reads the file back, which shows that the refused text did not spoil the
    // save that followed.
    FileUserDefaultsProvider reread(dir.path(), "com.tavrin.zodiz");
    EXPECT_EQ(reread.standard()->stringForKey("bien"), "señal");
}

} // namespace

namespace {

TEST(FileUserDefaults, ASetThatCannotBePersistedSaysSoButKeepsTheValueForThisRun) {
    tavrin::testing::TempDir dir;
    { std::ofstream(dir / "blocked") << "x"; }
    // A regular file stands where the parent folder should be, so the folder cannot be made.
    // Unlike missing permissions, this stops root as well.
    FileUserDefaultsProvider provider(dir / "blocked" / "config", "com.tavrin.zodiz");
    auto d = provider.standard();
    // Here false means only that the value was not saved. For text that is not UTF-8, false also
    // means it was not kept, so the result alone does not tell the two apart.
    EXPECT_FALSE(d->set("k", 1));
    EXPECT_EQ(d->integerForKey("k"), 1);
}

} // namespace

// What the suite's file on disk may turn out to be, and what becomes of it.
namespace {

// Has to match the suite name given to the providers, with ".json" added.
constexpr const char* kFileName = "com.tavrin.zodiz.json";

using tavrin::testing::namesIn;

// The order of the result is whatever the folder iteration gives, so callers check that there is
// exactly one entry before using the first. The name is a parameter because a linked file is set
// aside under its target's name.
std::vector<fs::path> setAsideIn(const fs::path& dir, const std::string& name = kFileName) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with(name + ".corrupt-")) {
            found.push_back(e.path());
        }
    }
    return found;
}

// Copies the characters unchanged, whitespace included. A file that cannot be opened reads as an
// empty text, not as an error.
std::string readText(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces earlier content, and the temporary stream is closed on return, so a later read or
// change of permissions sees the complete file.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

// Builds file text with the arrays inside one object: nested(2) is {"k":[[]]}, which is three
// levels deep, one more than the argument.
std::string nested(std::size_t levels) {
    return "{\"k\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

// Wraps the number 1 from the inside out, so nestedValue(2) is [[1]]. Once stored under a key, the
// file's outer object adds one more level.
DefaultsValue nestedValue(std::size_t levels) {
    DefaultsValue v(1);
    for (std::size_t i = 0; i < levels; ++i) {
        v = DefaultsValue(DefaultsArray{std::move(v)});
    }
    return v;
}

TEST(FileUserDefaults, AFileThatCannotBeReadIsSetAsideBeforeASaveCanReplaceIt) {
    tavrin::testing::TempDir dir;
    const auto file = dir / kFileName;
    {
        // Sparse, so that the oversized file costs no disk.
        std::ofstream(file) << "{}";
        // One byte over the limit is enough to make the read fail, while the file itself remains
        // in good order for setting aside.
        fs::resize_file(file, files::kDefaultReadLimit + 1);
    }
    LogCapture logs;
    {
        FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
        auto d = provider.standard();
        // Counted before any set: opening the suite alone already reports the file and moves it
        // away.
        EXPECT_EQ(logs.countContaining("No se pudieron leer las preferencias com.tavrin.zodiz.json"), 1u);
        const auto aside = setAsideIn(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fs::file_size(aside[0]), files::kDefaultReadLimit + 1);
        EXPECT_TRUE(d->set("k", 1));
    }
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    EXPECT_EQ(provider.standard()->integerForKey("k"), 1);
    // Still one, because the second start finds the file saved by the first and has nothing to set
    // aside.
    EXPECT_EQ(setAsideIn(dir.path()).size(), 1u);
}

TEST(FileUserDefaults, AFileWithoutReadPermissionIsSetAsideToo) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads any file; the oversized and FIFO cases cover the set-aside as root";
    }
    tavrin::testing::TempDir dir;
    writeText(dir / kFileName, R"({"k":5})");
    // Renaming needs rights on the folder, not on the file, so the file can be moved even though
    // it cannot be opened.
    fs::permissions(dir / kFileName, fs::perms::none);
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    EXPECT_TRUE(provider.standard()->set("k", 1));
    const auto aside = setAsideIn(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // The set-aside file keeps its lack of permissions, so the test grants itself reading before
    // comparing the text.
    fs::permissions(aside[0], fs::perms::owner_read);
    EXPECT_EQ(readText(aside[0]), R"({"k":5})");
}

TEST(FileUserDefaults, AFolderInPlaceOfTheFileIsReportedAndNeverMovedOrWrittenOver) {
    tavrin::testing::TempDir dir;
    fs::create_directory(dir / kFileName);
    writeText(dir / kFileName / "inside", "precious");
    LogCapture logs;
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    auto d = provider.standard();
    EXPECT_FALSE(d->set("k", 1));
    EXPECT_EQ(d->integerForKey("k"), 1);
    EXPECT_EQ(logs.countContaining("Hay una carpeta en lugar de las preferencias com.tavrin.zodiz.json"), 1u);
    // The exact list also shows that the failed save left no temporary file behind.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{kFileName});
    EXPECT_EQ(readText(dir / kFileName / "inside"), "precious");

    // Not even an empty one goes when the domain is removed.
    fs::create_directory(dir / "other.suite.json");
    // A plain fs::remove deletes an empty folder just as it deletes a file, so an empty one is the
    // case that tells whether the type is looked at first.
    d->removePersistentDomain("other.suite");
    EXPECT_TRUE(fs::is_directory(dir / "other.suite.json"));
}

TEST(FileUserDefaults, AFifoInPlaceOfTheFileNeitherBlocksTheStartNorIsReadFrom) {
    tavrin::testing::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / kFileName).c_str(), 0600), 0);
    // A blocking open would wait for a writer forever; the child is killed if so.
    EXPECT_EXIT(
        {
            ::alarm(5);
            FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
            const bool ok = !provider.standard()->contains("k") && provider.standard()->set("k", 1);
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The provider ran in the child process, but its changes to the folder remain for the parent
    // to inspect. The child leaves through _Exit, which runs no destructors, so the temporary
    // folder is still there.
    const auto aside = setAsideIn(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::status(aside[0]).type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status(dir / kFileName).type(), fs::file_type::regular);
}

TEST(FileUserDefaults, ALinkToADeviceIsSetAsideAndTheDeviceLeftAlone) {
    tavrin::testing::TempDir dir;
    // Reading this device yields zeros without end, so the type has to be settled before reading,
    // not by waiting for the end of the file.
    fs::create_symlink("/dev/zero", dir / kFileName);
    LogCapture logs;
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    EXPECT_TRUE(provider.standard()->set("k", 1));
    EXPECT_EQ(logs.countContaining("no son un archivo normal"), 1u);
    const auto aside = setAsideIn(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // The link itself was renamed and still points to the device; the new preferences took its old
    // place as a separate file.
    EXPECT_EQ(fs::read_symlink(aside[0]), "/dev/zero");
    EXPECT_EQ(fs::status("/dev/zero").type(), fs::file_type::character);
}

TEST(FileUserDefaults, AFileNestedBeyondTheBoundIsSetAsideInsteadOfOverflowingTheStack) {
    // 600 levels would decode; far deeper would crash every start.
    for (std::size_t levels : {200000u, 600u}) {
        SCOPED_TRACE(levels);
        tavrin::testing::TempDir dir;
        // The first round, 200000 levels, is a file of only 400006 bytes, so depth is the trouble
        // here and not size.
        writeText(dir / kFileName, nested(levels));
        LogCapture logs;
        FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
        EXPECT_FALSE(provider.standard()->contains("k"));
        EXPECT_EQ(logs.countContaining("Preferencias dañadas en com.tavrin.zodiz.json"), 1u);
        const auto aside = setAsideIn(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        // The full size shows that the file was moved as it was, not cut short or rewritten.
        EXPECT_EQ(fs::file_size(aside[0]), nested(levels).size());
    }
    tavrin::testing::TempDir dir;
    // The control case: 400 arrays and the outer object are accepted, so the bound lies above this
    // depth and below that of the 600-level file.
    writeText(dir / kFileName, nested(400));
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    EXPECT_TRUE(provider.standard()->contains("k"));
}

TEST(FileUserDefaults, AValueTooDeepToStoreIsRefusedAndTheFileKept) {
    tavrin::testing::TempDir dir;
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    auto d = provider.standard();
    ASSERT_TRUE(d->set("shallow", nestedValue(100)));
    const auto before = readText(dir / kFileName);
    LogCapture logs;
    // Refused before it is stored, so neither the memory nor the file changes. A value saved at
    // this depth would cause the whole file to be set aside at the next start.
    EXPECT_FALSE(d->set("deep", nestedValue(600)));
    EXPECT_FALSE(d->contains("deep"));
    EXPECT_EQ(logs.countContaining("Valor anidado en exceso rechazado para la clave deep"), 1u);
    EXPECT_EQ(readText(dir / kFileName), before);
    // Dictionaries take two levels each in the file: the bound is the file's.
    DefaultsValue dicts(1);
    // As a value this is only 300 deep, but each dictionary is written inside a "$dictionary"
    // object, which makes 600 levels in the file.
    for (int i = 0; i < 300; ++i) {
        dicts = DefaultsValue(DefaultsDictionary{{"d", std::move(dicts)}});
    }
    EXPECT_FALSE(d->set("dicts", std::move(dicts)));

    // Just inside the bound: what it writes, it reads back.
    ASSERT_TRUE(d->set("deepest", nestedValue(kStoredJSONDepthLimit - 1)));
    // One array more than the previous line: the outer object counts as a level too, so
    // kStoredJSONDepthLimit arrays come to one over the bound.
    EXPECT_FALSE(d->set("deep", nestedValue(kStoredJSONDepthLimit)));

    FileUserDefaultsProvider again(dir.path(), "com.tavrin.zodiz");
    EXPECT_EQ(again.standard()->object("shallow"), nestedValue(100));
    EXPECT_EQ(again.standard()->object("deepest"), nestedValue(kStoredJSONDepthLimit - 1));
}

TEST(FileUserDefaults, TheFileIsWrittenCompactAndTheEarlierLayoutStillReads) {
    tavrin::testing::TempDir dir;
    // Dates, data and dictionaries are told apart by an object with a single "$" key, while
    // arrays, texts and numbers stand as they are. Reading has to keep accepting these keys and
    // the indented form.
    writeText(dir / kFileName, R"({
  "array": [
    "a",
    {
      "$date": 12.5
    }
  ],
  "dict": {
    "$dictionary": {
      "blob": {
        "$data": "AAH+/w=="
      },
      "n": 3
    }
  },
  "s": "[{\"x"
})");
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    auto d = provider.standard();
    EXPECT_EQ(d->arrayForKey("array"),
              (DefaultsArray{DefaultsValue("a"), DefaultsValue(DefaultsDate{12.5})}));
    EXPECT_EQ(d->dictionaryForKey("dict"),
              (DefaultsDictionary{{"blob", DefaultsValue(DefaultsData{{0, 1, 254, 255}})},
                                  {"n", DefaultsValue(3)}}));
    // The open brackets and the escaped quote belong to the text, so a depth count has to skip
    // over strings.
    EXPECT_EQ(d->stringForKey("s"), "[{\"x");
    // Adding one key rewrites the whole file: the old values come out without whitespace, and "b"
    // lands between "array" and "dict" because keys are sorted.
    ASSERT_TRUE(d->set("b", true));
    EXPECT_EQ(readText(dir / kFileName),
              R"({"array":["a",{"$date":12.5}],"b":true,"dict":{"$dictionary":{"blob":{"$data":"AAH+/w=="},)"
              R"("n":3}},"s":"[{\"x"})");
}

TEST(FileUserDefaults, LeftoversOfInterruptedSavesAreSweptButLiveAndForeignOnesStay) {
    tavrin::testing::TempDir dir;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Writes first and sets the time afterwards, since writing would refresh the time. With aged
    // false the file stays as new as a save in progress.
    const auto leftover = [&](const std::string& name, bool aged = true) {
        writeText(dir / name, "partial");
        if (aged) {
            fs::last_write_time(dir / name, old);
        }
        return dir / name;
    };
    writeText(dir / kFileName, R"({"k":7})");
    leftover(".com.tavrin.zodiz.json.tmp-a1b2c3d4");
    leftover(".com.tavrin.zodiz.json.tmp-zz99yy88");
    const auto live = leftover(".com.tavrin.zodiz.json.tmp-live0001");
    // Its name is right, but it is too recent to be taken for a leftover.
    leftover(".com.tavrin.zodiz.json.tmp-fresh001", false);
    // This and the next two are old enough but differ in the name: another suite, a suffix of five
    // characters instead of eight, and no leading dot.
    leftover(".other.suite.json.tmp-a1b2c3d4");
    leftover(".com.tavrin.zodiz.json.tmp-short");
    leftover("com.tavrin.zodiz.json.tmp-a1b2c3d4");
    fs::create_symlink(dir / kFileName, dir / ".com.tavrin.zodiz.json.tmp-link0001");
    // The comparison is exact, so the names are listed in sorted order and a new one has to go in
    // its place.
    std::vector<std::string> expected = {
        ".com.tavrin.zodiz.json.tmp-fresh001", ".com.tavrin.zodiz.json.tmp-link0001",
        ".com.tavrin.zodiz.json.tmp-live0001", ".com.tavrin.zodiz.json.tmp-short",
        ".other.suite.json.tmp-a1b2c3d4",      kFileName,
        "com.tavrin.zodiz.json.tmp-a1b2c3d4"};
    // Only root can give a file to another user. Name and age would both allow the sweep here, so
    // the owner is what keeps this file.
    if (::geteuid() == 0) {
        const auto foreign = leftover(".com.tavrin.zodiz.json.tmp-nobody01");
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        expected.push_back(".com.tavrin.zodiz.json.tmp-nobody01");
        std::sort(expected.begin(), expected.end());
    }
    // Another process still writing this one holds its lock.
    const int liveFd = ::open(live.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(liveFd, 0);
    // A flock belongs to the opened file, so this one conflicts with an attempt from the same
    // process as it would from another. LOCK_NB makes a failure show at once instead of waiting.
    ASSERT_EQ(::flock(liveFd, LOCK_EX | LOCK_NB), 0);

    LogCapture logs;
    FileUserDefaultsProvider provider(dir.path(), "com.tavrin.zodiz");
    // The suite has to be opened while liveFd holds the lock, because closing the descriptor
    // releases it and the live file would look abandoned.
    EXPECT_EQ(provider.standard()->integerForKey("k"), 7);
    ::close(liveFd);
    EXPECT_EQ(namesIn(dir.path()), expected);
    // The two are the files ending in a1b2c3d4 and zz99yy88 under this suite's dotted name; the
    // others each miss a condition.
    EXPECT_EQ(logs.countContaining("Eliminados 2 archivos temporales de guardados interrumpidos de "
                                   "com.tavrin.zodiz.json"),
              1u);
}

TEST(FileUserDefaults, ALinkedFileIsWrittenThroughAndStaysALink) {
    tavrin::testing::TempDir dir;
    fs::create_directory(dir / "config");
    fs::create_directory(dir / "dotfiles");
    const auto link = dir / "config" / kFileName;
    const auto target = dir / "dotfiles" / "zodiz.json";
    // A relative target is resolved from the link's own folder, so a save has to work out the real
    // path from there and not from the current directory.
    fs::create_symlink("../dotfiles/zodiz.json", link);
    writeText(target, R"({"k":1})");
    {
        FileUserDefaultsProvider provider(dir / "config", "com.tavrin.zodiz");
        auto d = provider.standard();
        EXPECT_EQ(d->integerForKey("k"), 1);
        ASSERT_TRUE(d->set("k", 2));
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readText(target), R"({"k":2})");
    EXPECT_EQ(files::permissionsOf(target), 0600u);
    // Neither folder keeps a temporary file, and the link's folder gains no second copy of the
    // preferences.
    EXPECT_EQ(namesIn(dir / "config"), std::vector<std::string>{kFileName});
    EXPECT_EQ(namesIn(dir / "dotfiles"), std::vector<std::string>{"zodiz.json"});

    // A damaged target is set aside beside itself; the link stays for the next save.
    writeText(target, "{ not json");
    FileUserDefaultsProvider provider(dir / "config", "com.tavrin.zodiz");
    ASSERT_TRUE(provider.standard()->set("k", 3));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readText(target), R"({"k":3})");
    const auto aside = setAsideIn(dir / "dotfiles", "zodiz.json");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(aside[0]), "{ not json");

    // A link into a folder that is gone (an unmounted disk) makes no folders there.
    fs::create_symlink(dir / "unmounted" / "x.json", dir / "config" / "other.suite.json");
    // Folders missing from the provider's own path are created on a save, but those missing behind
    // a link are not, so this set fails.
    EXPECT_FALSE(provider.suite("other.suite")->set("k", 1));
    EXPECT_FALSE(fs::exists(dir / "unmounted"));
}

TEST(FileUserDefaults, OnlyFoldersItCreatesAreNarrowedToOwnerOnly) {
    tavrin::testing::TempDir dir;
    fs::create_directory(dir / "shared");
    // Set explicitly because the umask may take bits away when a folder is created.
    fs::permissions(dir / "shared", static_cast<fs::perms>(0755));
    fs::create_directory_symlink(dir / "shared", dir / "linked");
    fs::create_directory(dir / "existing");
    fs::permissions(dir / "existing", static_cast<fs::perms>(0750));
    // The three cases are a link to an existing folder, an existing folder and a path with both
    // levels missing.
    for (const char* folder : {"linked", "existing", "made/inner"}) {
        FileUserDefaultsProvider provider(dir / folder, "com.tavrin.zodiz");
        EXPECT_TRUE(provider.standard()->set("k", 1)) << folder;
    }
    EXPECT_EQ(files::permissionsOf(dir / "shared"), 0755u);
    EXPECT_TRUE(fs::is_symlink(dir / "linked"));
    EXPECT_EQ(files::permissionsOf(dir / "existing"), 0750u);
    // The outer folder was made along the way and has to be narrowed as well, not just the
    // innermost one.
    EXPECT_EQ(files::permissionsOf(dir / "made"), 0700u);
    EXPECT_EQ(files::permissionsOf(dir / "made" / "inner"), 0700u);
    EXPECT_EQ(files::permissionsOf(dir / "made" / "inner" / kFileName), 0600u);
}

} // namespace
