#include "Platform/Linux/InodeFileBookmarks.h"

#include "Platform/Base64.h"
#include "Support/FoundationFixtures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class InodeFileBookmarksTest : public ::testing::Test {
protected:
    tavrin::testing::TempDir dir;
    platform::InodeFileBookmarks bookmarks;
    fs::path folder = dir / "top" / "folder";

    fs::path make(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        return path;
    }
    static std::uint64_t inodeOf(const fs::path& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_ino) : 0;
    }
    std::optional<platform::BookmarkResolution> resolve(const std::vector<std::uint8_t>& bookmark) const {
        return bookmarks.resolve(bookmark, false);
    }
};

// Where the file went after it was bookmarked, and what resolving finds.
TEST_F(InodeFileBookmarksTest, FindsTheFileAgainNearWhereItWas) {
    struct Row {
        const char* name;
        fs::path movedTo; // relative to dir; empty: not moved
        bool found;
        bool folderMoves = false; // the file's folder moves with it, not the file alone
    };
    const Row rows[] = {
        {"in place", {}, true},
        {"renamed", "top/folder/renamed.txt", true},
        {"into a subfolder", "top/folder/sub/a.txt", true},
        {"up to the parent", "top/a.txt", true},
        {"into a sibling folder", "top/sibling/a.txt", true},
        {"with its folder renamed", "top/renamed-folder/a.txt", true, true},
        {"far away", "elsewhere/deep/er/a.txt", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(dir / "top");
        fs::remove_all(dir / "elsewhere");
        const auto file = make(folder / "a.txt");
        const auto bookmark = bookmarks.bookmarkData(file);
        ASSERT_TRUE(bookmark.has_value());
        // It survives the trip through the stored text.
        EXPECT_EQ(platform::base64Decode(platform::base64Encode(*bookmark)), bookmark);
        fs::path now = file;
        if (row.folderMoves) {
            now = dir / row.movedTo;
            fs::rename(folder, now.parent_path());
        } else if (!row.movedTo.empty()) {
            now = dir / row.movedTo;
            fs::create_directories(now.parent_path());
            fs::rename(file, now);
        }
        const auto found = resolve(*bookmark);
        ASSERT_EQ(found.has_value(), row.found);
        if (found) {
            EXPECT_EQ(found->url, now);
            EXPECT_EQ(found->isStale, !row.movedTo.empty());
        }
    }
}

TEST_F(InodeFileBookmarksTest, NeverTakesAnotherFileOrALinkForTheFile) {
    const auto file = make(folder / "a.txt");
    const auto bookmark = *bookmarks.bookmarkData(file);
    fs::create_directories(dir / "away");
    fs::rename(file, dir / "away" / "a.txt");
    // A new file under the old name, and a link to the file beside it.
    make(folder / "a.txt");
    fs::create_symlink(dir / "away" / "a.txt", folder / "link.txt");
    EXPECT_FALSE(resolve(bookmark).has_value());

    EXPECT_FALSE(bookmarks.bookmarkData(dir / "missing").has_value());
    EXPECT_FALSE(bookmarks.bookmarkData("relative/a.txt").has_value());
    for (const std::vector<std::uint8_t>& junk :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'T', 'V', 'B', 'K', 1},
          std::vector<std::uint8_t>(40, 'x')}) {
        EXPECT_FALSE(resolve(junk).has_value());
    }
}

// A file system soon hands a freed inode to the next new file; that file is
// not the one bookmarked, under the old name or another.
TEST_F(InodeFileBookmarksTest, NeverTakesANewFileThatWasGivenTheDeletedFilesInode) {
    for (const char* name : {"a.txt", "b.txt"}) {
        SCOPED_TRACE(name);
        // Other processes may take the freed inode first: try again then.
        std::optional<std::vector<std::uint8_t>> bookmark;
        for (int attempt = 0; attempt < 50 && !bookmark; ++attempt) {
            fs::remove_all(dir / "top");
            const auto file = make(folder / "a.txt");
            const auto made = bookmarks.bookmarkData(file);
            const auto inode = inodeOf(file);
            fs::remove(file);
            if (inodeOf(make(folder / name)) == inode) {
                bookmark = made;
            }
        }
        if (!bookmark) {
            GTEST_SKIP() << "this file system gives new files other inodes";
        }
        EXPECT_FALSE(resolve(*bookmark).has_value());
    }
}

// Bookmarks kept before birth times were recorded: device and inode alone.
TEST_F(InodeFileBookmarksTest, AnOlderBookmarkStillFindsItsFileAndAsksToBeRenewed) {
    const auto file = make(folder / "a.txt");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    std::vector<std::uint8_t> old{'T', 'V', 'B', 'K', 1};
    for (const std::uint64_t number :
         {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}) {
        for (int i = 0; i < 8; ++i) {
            old.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
        }
    }
    old.insert(old.end(), file.native().begin(), file.native().end());
    EXPECT_EQ(resolve(old), (platform::BookmarkResolution{file, true}));
    fs::rename(file, folder / "renamed.txt");
    EXPECT_EQ(resolve(old), (platform::BookmarkResolution{folder / "renamed.txt", true}));
}

// Where the file system keeps no birth time, the size and the modification
// time tell the file from a newer one.
TEST_F(InodeFileBookmarksTest, WithoutABirthTimeSizeAndModificationTimeDecide) {
    const auto file = make(folder / "a.txt");
    auto bookmark = *bookmarks.bookmarkData(file);
    // The flags after the magic, the version, the device and the inode.
    constexpr std::size_t flags = 4 + 1 + 8 + 8;
    ASSERT_GT(bookmark.size(), flags);
    bookmark[flags] = 0;
    EXPECT_EQ(resolve(bookmark), (platform::BookmarkResolution{file, false}));
    std::ofstream(file, std::ios::app) << "more";
    EXPECT_FALSE(resolve(bookmark).has_value());
}

TEST_F(InodeFileBookmarksTest, ScopedAccessIsNeverStarted) {
    EXPECT_FALSE(bookmarks.startAccessingSecurityScopedResource(make(folder / "a.txt")));
}

} // namespace
