#include "Platform/Files.h"
#include "Support/FoundationFixtures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform::files;

namespace {

TEST(Files, AtomicWriteReplacesContentOwnerOnlyAndLeavesNoTemporaries) {
    tavrin::testing::TempDir dir;
    const auto file = dir / "x.json";
    ASSERT_TRUE(writeFileAtomically(file, "one"));
    ASSERT_TRUE(writeFileAtomically(file, "two"));
    EXPECT_EQ(*readFile(file), "two");
    EXPECT_EQ(permissionsOf(file), 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    EXPECT_FALSE(writeFileAtomically(dir / "missing" / "x.json", "z"));
}

TEST(Files, ReadsTellMissingFromUnreadableAndRespectTheLimit) {
    tavrin::testing::TempDir dir;
    EXPECT_EQ(readFile(dir / "nope").error().kind, ReadFailure::NotFound);
    fs::create_directory(dir / "folder");
    EXPECT_EQ(readFile(dir / "folder").error().kind, ReadFailure::Unreadable);
    std::ofstream(dir / "big") << std::string(100, 'x');
    EXPECT_EQ(readFile(dir / "big", 10).error().kind, ReadFailure::TooLarge);
    EXPECT_EQ(readFile(dir / "big", 100)->size(), 100u);
}

TEST(Files, PrivateDirectoryRefusesLinksAndFilesUnderItsName) {
    tavrin::testing::TempDir dir;
    tavrin::testing::TempDir target;
    auto made = makePrivateDirectory(dir.path(), "fresh");
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, dir / "fresh");
    EXPECT_EQ(permissionsOf(*made), 0700u);
    EXPECT_EQ(makePrivateDirectory(dir.path(), "fresh"), made);

    fs::create_directory_symlink(target.path(), dir / "linked");
    std::ofstream(dir / "file") << "x";
    for (const char* name : {"linked", "file"}) {
        auto other = makePrivateDirectory(dir.path(), name);
        ASSERT_TRUE(other) << name;
        EXPECT_NE(*other, dir / name);
        EXPECT_TRUE(other->filename().string().starts_with(std::string(name) + "-"));
        EXPECT_TRUE(isPrivateDirectoryCandidate(*other));
        EXPECT_EQ(permissionsOf(*other), 0700u);
    }
}

} // namespace

namespace {

TEST(Files, PrivateDirectoryRefusesAFolderOfAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to hand a folder to another user";
    }
    tavrin::testing::TempDir dir;
    fs::create_directory(dir / "taken");
    ASSERT_EQ(::chown((dir / "taken").c_str(), 65534, 65534), 0);
    auto made = makePrivateDirectory(dir.path(), "taken");
    ASSERT_TRUE(made);
    EXPECT_NE(*made, dir / "taken");
    EXPECT_TRUE(isPrivateDirectoryCandidate(*made));
}

} // namespace
