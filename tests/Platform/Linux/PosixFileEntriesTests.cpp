/*
 * Runs the file-entry calls on a real temporary tree, first by absolute path and then by a name
 * below an opened folder. The fixture builds a new tree for each test, so a test may delete,
 * relabel or add entries freely. Calls that can fail return a result, which is asserted before its
 * folder or list is read. An opened folder is passed back in to look up, list, change or remove
 * what lies under it.
 */
#include "Platform/Linux/PosixFileEntries.h"
#include "Support/FoundationFixtures.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using platform::EntryKind;

// The tree is real/sub, real/file with one byte in it, and link, which points to real.
class PosixFileEntriesTest : public ::testing::Test {
protected:
    // The root is made canonical because resolved() returns paths free of links; a temporary
    // folder reached through a link would otherwise never compare equal.
    PosixFileEntriesTest() : root(fs::canonical(dir.path())) {
        fs::create_directories(root / "real/sub");
        std::ofstream(root / "real/file") << "x";
        fs::create_directory_symlink(root / "real", root / "link");
    }

    // Must stay declared before root, which is initialised from its path.
    tavrin::testing::TempDir dir;
    const fs::path root;
    const platform::PosixFileEntries entries;
};

TEST_F(PosixFileEntriesTest, LooksAtLinksWithoutFollowingThem) {
    EXPECT_EQ(entries.status(root / "link").kind, EntryKind::SymbolicLink);
    EXPECT_EQ(entries.status(root / "real").kind, EntryKind::Folder);
    EXPECT_EQ(entries.status(root / "real/file").kind, EntryKind::File);
    EXPECT_EQ(entries.status(root / "missing/file").kind, EntryKind::Missing);
    // A path that goes on below a plain file counts as missing, just like one whose parent does
    // not exist.
    EXPECT_EQ(entries.status(root / "real/file/below").kind, EntryKind::Missing);
    EXPECT_FALSE(entries.status(fs::path("real")).exists());
    EXPECT_TRUE(entries.exists(root / "link/file"));
    // The link is replaced by its target, and the tail that does not exist yet is kept as written.
    // A relative path has no answer.
    EXPECT_EQ(entries.resolved(root / "link/sub/not/yet"), root / "real/sub/not/yet");
    EXPECT_EQ(entries.resolved(fs::path("link")), std::nullopt);
}

TEST_F(PosixFileEntriesTest, HeldFoldersRefuseLinksAndNamesThatAreNotOneComponent) {
    auto link = entries.openFolder(root / "link");
    // Kernels answer a link where a folder is asked for either way.
    const auto refusedAsLink = [](int code) { return code == ELOOP || code == ENOTDIR; };
    ASSERT_FALSE(link);
    EXPECT_PRED1(refusedAsLink, link.error().code);
    auto top = entries.openFolder(root);
    ASSERT_TRUE(top);
    auto throughLink = entries.openFolder(*top.value(), "link");
    ASSERT_FALSE(throughLink);
    EXPECT_PRED1(refusedAsLink, throughLink.error().code);
    EXPECT_FALSE(entries.openFolder(*top.value(), ".."));
    // A name with a slash would reach past the held folder, so it is refused; the last check of
    // this test finds real/file still there.
    EXPECT_FALSE(entries.remove(*top.value(), "real/file", false));
    EXPECT_EQ(entries.status(*top.value(), "link").kind, EntryKind::SymbolicLink);

    auto real = entries.openFolder(*top.value(), "real");
    ASSERT_TRUE(real);
    EXPECT_TRUE(entries.status(*real.value()).sameEntry(entries.status(root / "real")));
    EXPECT_TRUE(entries.status(*real.value()).sameFileSystem(entries.status(root)));
    auto names = entries.list(*real.value());
    ASSERT_TRUE(names);
    // Folder listings come in no fixed order, so they are sorted before comparing.
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"file", "sub"}));
    // The link goes as a link; its target stays.
    EXPECT_TRUE(entries.remove(*top.value(), "link", false));
    EXPECT_TRUE(fs::exists(root / "real/file"));
}

TEST_F(PosixFileEntriesTest, OpensUpAReadOnlyFolderOfTheUsers) {
    fs::permissions(root / "real/sub", fs::perms::owner_read | fs::perms::owner_exec);
    auto sub = entries.openFolder(root / "real/sub");
    ASSERT_TRUE(sub);
    EXPECT_TRUE(entries.makeOwnerAccessible(*sub.value()));
    // Masked to the owner's bits, so that what the group and others may do has no part in the
    // result.
    EXPECT_EQ(fs::status(root / "real/sub").permissions() & fs::perms::owner_all, fs::perms::owner_all);
}

TEST_F(PosixFileEntriesTest, ListsEntriesWithTheirKindsAndTellsLengthsAndDates) {
    fs::create_directory_symlink(root / "real/sub", root / "real/toSub");
    // A fifo is neither file, folder nor link, so it must be listed as Other.
    ASSERT_EQ(::mkfifo((root / "real/fifo").c_str(), 0600), 0);
    std::ofstream(root / "real/.hidden") << "12345";
    const struct timespec times[2] = {{1'700'000'000, 0}, {1'700'000'000, 250'000'000}};
    // Set after the write, which would itself move the modification time. The second element is
    // that time: 1,700,000,000 s plus 250,000,000 ns gives 1700000000.25, a fraction a double
    // holds exactly.
    ASSERT_EQ(::utimensat(AT_FDCWD, (root / "real/.hidden").c_str(), times, 0), 0);

    auto real = entries.openFolder(root / "real");
    ASSERT_TRUE(real);
    auto listed = entries.listEntries(*real.value());
    ASSERT_TRUE(listed);
    std::sort(listed->begin(), listed->end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_EQ(*listed, (std::vector<platform::ListedEntry>{{".hidden", EntryKind::File},
                                                           {"fifo", EntryKind::Other},
                                                           {"file", EntryKind::File},
                                                           {"sub", EntryKind::Folder},
                                                           {"toSub", EntryKind::SymbolicLink}}));

    const auto status = entries.status(*real.value(), ".hidden");
    EXPECT_EQ(status.size, 5);
    ASSERT_TRUE(status.modified);
    EXPECT_DOUBLE_EQ(*status.modified, 1'700'000'000.25);
    EXPECT_EQ(entries.status(root / "real/.hidden").modified, status.modified);
}

} // namespace
