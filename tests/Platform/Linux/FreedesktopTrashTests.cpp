/*
 * Runs FreedesktopTrash against real files under a temporary folder, while a fake mount table
 * decides which folders count as volumes. The text tests call its static functions directly; the
 * others share a fixture holding a root folder, a data home and one Trash object. Each moves
 * entries in or restores them, then reads back names, records, modes and leftovers. Refusals are
 * checked twice: by the kind of error returned, and by the files still being where they were. The
 * last test needs a real second file system and skips itself without one.
 */
#include "Platform/Files.h"
#include "Platform/Linux/FreedesktopTrash.h"
#include "Platform/Testing/FakeMountTable.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using platform::FreedesktopTrash;
using platform::TrashError;
namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty string, so a check on its text fails
// as an ordinary mismatch instead of throwing.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the text of a file that already exists. The stream is a temporary, closed at the end of
// its statement, so the text is written out before the next step of a test reads or moves the
// file.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Looks at the entry itself without following it, so a link whose target is gone still counts as
// present.
bool present(const fs::path& path) {
    return fs::exists(fs::symlink_status(path));
}

class FreedesktopTrashTest : public ::testing::Test {
protected:
    // The canonical path has no links in it, so the paths the tests build can be compared directly
    // with those that come back from the Trash.
    FreedesktopTrashTest() : root(fs::canonical(dir.path())), dataHome(root / "home/.local/share") {
        fs::create_directories(root / "home");
    }

    fs::path homeTrash() const { return dataHome / "Trash"; }

    // Members are initialised in the order they are declared: root reads dir, dataHome reads root,
    // and trash takes dataHome, mounts and uid. Keep that order when adding one.
    tavrin::testing::TempDir dir;
    const fs::path root;
    const fs::path dataHome;
    // With "/" as the sole mount, everything under root belongs to the home Trash. Tests that need
    // another volume replace this table after trash was built, and trash has to go by the new one.
    platform::testing::FakeMountTable mounts{std::vector<platform::MountPoint>{
        {.path = "/", .fileSystemType = "ext4", .source = {}, .label = {}}}};
    const unsigned uid = platform::currentUserID();
    const std::string volumeTrash = ".Trash-" + std::to_string(uid);
    FreedesktopTrash trash{dataHome, mounts, uid};
};

// Encoding works on bytes, not letters: "ñ" is C3 B1 in UTF-8 and becomes %C3%B1. The slash stays,
// so the path keeps its shape; a percent sign becomes %25, so it can't be read as the start of an
// escape; a newline becomes %0A, which keeps the record's Path on one line.
TEST(FreedesktopTrashText, EncodesEveryByteButTheUnreservedOnes) {
    struct Case {
        const char* path;
        const char* encoded;
    };
    const Case cases[] = {
        {"/home/ana/notes.txt", "/home/ana/notes.txt"},
        {"/home/ana/my file.txt", "/home/ana/my%20file.txt"},
        {"/home/ana/100%~_-.x", "/home/ana/100%25~_-.x"},
        {"/home/ana/año/ü", "/home/ana/a%C3%B1o/%C3%BC"},
        {"/home/ana/a#b?c&d=e+f;g\n", "/home/ana/a%23b%3Fc%26d%3De%2Bf%3Bg%0A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FreedesktopTrash::percentEncoded(c.path), c.encoded) << c.path;
    }
}

TEST(FreedesktopTrashText, NumbersAClashingNameAndKeepsItsRecordWithinAFileNamesLength) {
    struct Case {
        const char* name;
        std::string given;
        int attempt;
        std::string expected;
    };
    // 250 bytes would fit a file name by themselves, but the record adds the 10 bytes of
    // ".trashinfo", which makes 260. The stem must therefore be cut to 245.
    const std::string longStem(250, 'a');
    // Two-byte letters, so a cut in the middle of one would be easy.
    std::string accented;
    for (int i = 0; i < 125; ++i) {
        accented += "é";
    }
    // The number goes before the last extension, and the leading dot of a hidden file starts no
    // extension. For attempt 12 of the long name, ".12.txt" takes 7 bytes, which leaves 245 - 7 =
    // 238 for the stem. The accented name is 125 letters of 2 bytes; a cut at 245 would split one,
    // so it ends at 244, after 122 whole letters.
    const Case cases[] = {
        {"first try", "report.pdf", 1, "report.pdf"},
        {"second try", "report.pdf", 2, "report.2.pdf"},
        {"no extension", "Makefile", 3, "Makefile.3"},
        {"hidden file", ".bashrc", 2, ".bashrc.2"},
        {"two extensions", "backup.tar.gz", 2, "backup.tar.2.gz"},
        {"long name", longStem, 1, std::string(245, 'a')},
        {"long name numbered", longStem + ".txt", 12, std::string(238, 'a') + ".12.txt"},
        {"long accented name", accented, 1, accented.substr(0, 244)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto name = FreedesktopTrash::candidateName(c.given, c.attempt);
        EXPECT_EQ(name, c.expected);
        // 255 bytes is the usual limit for one name on Linux file systems. The record has the
        // longer name of the two, so it sets the limit for both.
        EXPECT_LE(name.size() + std::string(".trashinfo").size(), 255u);
    }
}

TEST_F(FreedesktopTrashTest, MovesAnEntryInBesideARecordOfWhereItCameFrom) {
    const auto item = root / "home/Documents/informe de año.txt";
    write(item, "contenido");
    // Read on either side of the move, these two times bound the date the record may hold.
    const std::time_t before = std::time(nullptr);
    const auto moved = trash.moveToTrash(item);
    const std::time_t after = std::time(nullptr);
    ASSERT_TRUE(moved) << moved.error().cause.message;
    EXPECT_EQ(moved.value(), homeTrash() / "files/informe de año.txt");
    EXPECT_FALSE(present(item));
    EXPECT_EQ(contentOf(moved.value()), "contenido");

    const auto info = homeTrash() / "info/informe de año.txt.trashinfo";
    const std::string text = contentOf(info);
    // The match points into text, so text has to be a named string that outlives it.
    std::smatch match;
    // The whole record must match, so an extra line or a missing final newline fails. A dot
    // matches no newline, which holds the path to a single line.
    ASSERT_TRUE(std::regex_match(text, match,
                                 std::regex("\\[Trash Info\\]\nPath=(.*)\nDeletionDate=(\\d{4}-\\d{2}-\\d{2}"
                                            "T\\d{2}:\\d{2}:\\d{2})\n")))
        << text;
    // The record of the home Trash holds the absolute path. Only this value is encoded; the names
    // in files/ and info/ keep their spaces and accents.
    EXPECT_EQ(match[1].str(), FreedesktopTrash::percentEncoded(item.string()));
    std::tm local{};
    // The date is local time without an offset, so -1 lets mktime work out whether daylight saving
    // applied.
    local.tm_isdst = -1;
    ASSERT_NE(::strptime(match[2].str().c_str(), "%Y-%m-%dT%H:%M:%S", &local), nullptr);
    const std::time_t deleted = std::mktime(&local);
    EXPECT_GE(deleted, before - 1);
    EXPECT_LE(deleted, after + 1);
    // None of these folders existed before the move, so the modes are the ones the Trash gave
    // them.
    for (const char* folder : {"Trash", "Trash/files", "Trash/info"}) {
        EXPECT_EQ(platform::files::permissionsOf(dataHome / folder), 0700u) << folder;
    }
    EXPECT_EQ(platform::files::permissionsOf(info), 0600u);
}

TEST_F(FreedesktopTrashTest, GivesEachEntryANameOfItsOwnAndReplacesNothing) {
    write(root / "home/a/report.pdf", "first");
    write(root / "home/b/report.pdf", "second");
    // An entry left in files/ without its record still holds its name.
    write(homeTrash() / "files/report.3.pdf", "orphan");
    fs::create_directories(homeTrash() / "info");

    // This takes "report.pdf". The next finds it taken and gets number 2; the third finds 1 and 2
    // taken, and 3 held by the orphan, so it gets 4.
    ASSERT_TRUE(trash.moveToTrash(root / "home/a/report.pdf"));
    const auto second = trash.moveToTrash(root / "home/b/report.pdf");
    ASSERT_TRUE(second);
    EXPECT_EQ(second.value(), homeTrash() / "files/report.2.pdf");
    write(root / "home/c/report.pdf", "third");
    const auto third = trash.moveToTrash(root / "home/c/report.pdf");
    ASSERT_TRUE(third);
    EXPECT_EQ(third.value(), homeTrash() / "files/report.4.pdf");

    EXPECT_EQ(contentOf(homeTrash() / "files/report.pdf"), "first");
    EXPECT_EQ(contentOf(homeTrash() / "files/report.2.pdf"), "second");
    EXPECT_EQ(contentOf(homeTrash() / "files/report.3.pdf"), "orphan");
    EXPECT_EQ(contentOf(homeTrash() / "files/report.4.pdf"), "third");
    // The list is exact, so a record for number 3 left over from the failed attempt would show up
    // here. The names stand in byte order, digits before letters.
    EXPECT_EQ(tavrin::testing::namesIn(homeTrash() / "info"),
              (std::vector<std::string>{"report.2.pdf.trashinfo", "report.4.pdf.trashinfo",
                                        "report.pdf.trashinfo"}));
    // The searched path is not encoded, so this relies on the temporary folder's path holding just
    // characters that encoding leaves alone.
    EXPECT_NE(
        contentOf(homeTrash() / "info/report.2.pdf.trashinfo").find("Path=" + (root / "home/b").string()),
        std::string::npos);
}

TEST_F(FreedesktopTrashTest, MovesALinkItselfAndRefusesWhatItCannotMove) {
    write(root / "target.txt", "kept");
    fs::create_directories(root / "home");
    fs::create_symlink(root / "target.txt", root / "home/link");
    const auto moved = trash.moveToTrash(root / "home/link");
    ASSERT_TRUE(moved);
    EXPECT_TRUE(fs::is_symlink(moved.value()));
    EXPECT_EQ(contentOf(root / "target.txt"), "kept");

    struct Case {
        const char* name;
        fs::path path;
        TrashError::Kind kind;
    };
    write(homeTrash() / "files/old.txt", "x");
    // Moving the Trash, or a folder that holds it, would put the Trash inside itself, so both get
    // the same kind of error as an entry already in it.
    const Case cases[] = {
        {"nothing there", root / "home/missing", TrashError::Kind::NotFound},
        {"no folder there", root / "home/nowhere/missing", TrashError::Kind::NotFound},
        {"inside the Trash", homeTrash() / "files/old.txt", TrashError::Kind::InTrash},
        {"the Trash itself", homeTrash(), TrashError::Kind::InTrash},
        {"what holds the Trash", dataHome, TrashError::Kind::InTrash},
        {"a relative path", "home/link", TrashError::Kind::System},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = trash.moveToTrash(c.path);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, c.kind);
    }
    EXPECT_TRUE(present(homeTrash() / "files/old.txt"));
}

TEST_F(FreedesktopTrashTest, PutsAnEntryOfAnotherVolumeInThatVolumesOwnTrash) {
    const auto volume = root / "media/usb";
    write(volume / "photos/beach.jpg", "jpeg");
    // The volume is an ordinary folder that only this table calls a mount. Both mount points
    // contain the file, and the deeper one must win over "/".
    mounts.setMountPoints({{.path = "/", .fileSystemType = "ext4", .source = {}, .label = {}},
                           {.path = volume, .fileSystemType = "vfat", .source = {}, .label = {}}});
    const auto moved = trash.moveToTrash(volume / "photos/beach.jpg");
    ASSERT_TRUE(moved) << moved.error().cause.message;
    EXPECT_EQ(moved.value(), volume / volumeTrash / "files/beach.jpg");
    EXPECT_EQ(platform::files::permissionsOf(volume / volumeTrash), 0700u);
    // Relative to the volume's top, so it still leads home when the volume is
    // mounted elsewhere.
    EXPECT_NE(contentOf(volume / volumeTrash / "info/beach.jpg.trashinfo").find("\nPath=photos/beach.jpg\n"),
              std::string::npos);
    // The home Trash must not even be created for an entry that belongs elsewhere.
    EXPECT_FALSE(present(homeTrash()));
}

TEST_F(FreedesktopTrashTest, LeavesAnEntryWhereItIsWhenItsVolumeHasNoUsableTrash) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& volume)> prepare;
        // Whose Trash is asked for: another user's name makes ours foreign.
        unsigned user;
    };
    // The link case stays first: it creates "elsewhere", which the check at the end of each round
    // looks into. For uid + 1, the volume's Trash would be made by the running user and so belong
    // to someone other than the user asked for.
    std::vector<Case> cases = {
        {"the Trash is a link",
         [&](const fs::path& volume) {
             fs::create_directories(root / "elsewhere");
             fs::create_directory_symlink(root / "elsewhere", volume / volumeTrash);
         },
         uid},
        {"the Trash is a file", [&](const fs::path& volume) { write(volume / volumeTrash, "x"); }, uid},
        {"the Trash is not the user's", [](const fs::path&) {}, uid + 1},
    };
    // The superuser writes anywhere.
    if (::geteuid() != 0) {
        cases.push_back({"the top cannot be written",
                         [&](const fs::path& volume) {
                             // Read and search rights remain, so the photo can still be found, but
                             // no Trash folder can be created at the top.
                             fs::permissions(volume, fs::perms::owner_read | fs::perms::owner_exec);
                         },
                         uid});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a volume named after it, so case names must differ or one would inherit
        // the Trash another prepared.
        const auto volume = root / "media" / c.name;
        write(volume / "photos/beach.jpg", "jpeg");
        c.prepare(volume);
        mounts.setMountPoints({{.path = "/", .fileSystemType = "ext4", .source = {}, .label = {}},
                               {.path = volume, .fileSystemType = "vfat", .source = {}, .label = {}}});
        const auto result =
            FreedesktopTrash(dataHome, mounts, c.user).moveToTrash(volume / "photos/beach.jpg");
        // Gives the rights back before any check can end the test, so that the temporary folder
        // can be removed.
        fs::permissions(volume, fs::perms::owner_all);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, TrashError::Kind::NoTrashOnVolume);
        EXPECT_EQ(contentOf(volume / "photos/beach.jpg"), "jpeg");
        EXPECT_TRUE(fs::is_empty(root / "elsewhere") || !present(root / "elsewhere"));
    }
    EXPECT_FALSE(present(homeTrash()));
}

} // namespace

TEST_F(FreedesktopTrashTest, PutsAnEntryBackWhereItCameFromAndDropsItsRecord) {
    // The folder "app" is what gets moved, with the file inside it, so the record is named after
    // the folder.
    const auto item = root / "home/Projects/app/settings.json";
    write(item, "ajustes");
    const auto moved = trash.moveToTrash(item.parent_path());
    ASSERT_TRUE(moved);
    // Its folder went meanwhile: it is made again.
    fs::remove_all(root / "home/Projects");

    const auto restored = trash.restore(moved.value(), item.parent_path());
    ASSERT_TRUE(restored) << restored.error().cause.message;
    EXPECT_EQ(contentOf(item), "ajustes");
    EXPECT_FALSE(present(moved.value()));
    EXPECT_FALSE(present(homeTrash() / "info/app.trashinfo"));
}

TEST_F(FreedesktopTrashTest, RestoresNothingOverAnEntryThroughALinkOrFromOutsideItsTrash) {
    write(root / "home/notes.txt", "old");
    const auto moved = trash.moveToTrash(root / "home/notes.txt");
    ASSERT_TRUE(moved);
    // The old place is taken again after the move, so a restore to it would destroy the newer
    // file.
    write(root / "home/notes.txt", "new");
    fs::create_directories(root / "elsewhere");
    fs::create_directory_symlink(root / "elsewhere", root / "home/linked");
    write(root / "home/loose.txt", "loose");
    // The parent folder is called "files", but the folder above it is no Trash; the name alone
    // must not be enough.
    write(homeTrash() / "nested/files/x", "x");

    struct Case {
        const char* name;
        fs::path inTrash;
        fs::path original;
        TrashError::Kind kind;
        int code;
    };
    const Case cases[] = {
        {"something stands there", moved.value(), root / "home/notes.txt", TrashError::Kind::System, EEXIST},
        // A link opened as a folder without following it reads as "not a folder".
        {"a link on the way", moved.value(), root / "home/linked/notes.txt", TrashError::Kind::System,
         ENOTDIR},
        {"not in a Trash", root / "home/loose.txt", root / "home/back.txt", TrashError::Kind::System, EINVAL},
        {"below the Trash's files", homeTrash() / "nested/files/x", root / "home/x", TrashError::Kind::System,
         EINVAL},
        {"gone from the Trash", homeTrash() / "files/gone.txt", root / "home/gone.txt",
         TrashError::Kind::NotFound, ENOENT},
    };
    // Several cases use the same trashed entry, so a refused restore has to leave both the entry
    // and its record in place for the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = trash.restore(c.inTrash, c.original);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, c.kind);
        EXPECT_EQ(result.error().cause.code, c.code);
    }
    EXPECT_EQ(contentOf(root / "home/notes.txt"), "new");
    EXPECT_EQ(contentOf(moved.value()), "old");
    EXPECT_TRUE(present(homeTrash() / "info/notes.txt.trashinfo"));
    // Would hold notes.txt if the restore had gone through the link.
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
    EXPECT_TRUE(present(root / "home/loose.txt"));
}

// A rename cannot cross file systems: the entry is copied whole, then the
// Trash's copy goes. Needs a second file system, which /dev/shm usually is.
TEST_F(FreedesktopTrashTest, CopiesAnEntryBackAcrossFileSystemsKeepingLinksAndModes) {
    struct stat here {
    }, shm{};
    // Different device numbers mean different file systems, which is what makes a plain rename
    // between the two fail.
    if (::stat(root.c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
        ::access("/dev/shm", W_OK) != 0) {
        GTEST_SKIP() << "no second writable file system";
    }
    // mkdtemp writes the chosen name over the six X's, so this must be a writable array, and
    // elsewhere is copied from it only afterwards.
    char pattern[] = "/dev/shm/tavrin-trash-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path elsewhere = pattern;
    // The fixture removes only its own folder. This destructor also runs when a failed ASSERT
    // leaves the test early, and the error_code form keeps it from throwing.
    struct Cleanup {
        fs::path path;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } cleanup{elsewhere};
    const auto folder = root / "home/app";
    write(folder / "data/blob", "datos");
    // The target is relative, so the link also works inside the copy. A copy that followed it
    // would leave a second file here instead.
    fs::create_symlink("data/blob", folder / "link");
    // Set after writing, since the file can't be opened for writing any more. 0400 is a mode a
    // newly made file would not normally get, so finding it later shows that it was carried over.
    fs::permissions(folder / "data/blob", fs::perms::owner_read);
    const auto moved = trash.moveToTrash(folder);
    ASSERT_TRUE(moved);

    // The folder "restored" does not exist yet, so the copy also has to make the parent.
    const auto original = elsewhere / "restored/app";
    const auto restored = trash.restore(moved.value(), original);
    ASSERT_TRUE(restored) << restored.error().cause.message;
    EXPECT_EQ(contentOf(original / "data/blob"), "datos");
    EXPECT_EQ(platform::files::permissionsOf(original / "data/blob"), 0400u);
    ASSERT_TRUE(fs::is_symlink(original / "link"));
    EXPECT_EQ(fs::read_symlink(original / "link"), fs::path("data/blob"));
    EXPECT_FALSE(present(moved.value()));
    EXPECT_FALSE(present(homeTrash() / "info/app.trashinfo"));
}
